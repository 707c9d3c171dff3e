/*
 * Mutes the sound groups not yet muted and remembers them, so that UnMute() touches just those.
 */
#include "game/core/utilities/sound_muter.h"

#include "game/model/contexts.h"
#include "game/model/sound.h"

namespace game {

SoundMuter::SoundMuter(Contexts& contexts)
    : notMutedGroups_(contexts.sound->GetGroup(SoundMatcher::SoundGroup().NoneOf({SoundMatcher::SoundMuted()}))) {}

void SoundMuter::Mute() {
    // Muting takes an entity out of this group, so the loop runs over the buffer instead.
    for (const auto& group : notMutedGroups_.GetEntities(notMutedGroupsBuffer_)) {
        mutedGroupsBuffer_.push_back(group);
        group->isSoundMuted(true);
    }
    notMutedGroupsBuffer_.clear();
}

void SoundMuter::UnMute() {
    for (const auto& group : mutedGroupsBuffer_) group->isSoundMuted(false);
    mutedGroupsBuffer_.clear();
}

}  // namespace game
