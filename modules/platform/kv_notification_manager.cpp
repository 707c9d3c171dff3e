/*
 * Sends local notifications to a native class by static calls that name a method and pass a list
 * of values. Init copies the image names and colours out of the settings into one locked record,
 * and both ScheduleLocalNotification forms end in Schedule, which joins that record with the
 * caller's values. The builder fills a NotificationData step by step and checks it in Build. Init
 * should run before the first scheduling, since the record holds only nulls and zeros until then.
 */
#include "modules/platform/kv_notification_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/types/type_builder.h"
#include "modules/framework/utilities/color_extensions.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/kv_android_java_singletone.h"

namespace modules::platform::legacy {
namespace {

// The native class "com.orvanite.KvNotificationManager.KvNotificationManager".
using NativeNotifications = KvAndroidJavaSingletone<KvNotificationManager>;

// What Init kept: sent as it stands, null names and zero colours before Init.
struct Kept {
    // Guards the five values below. It is held only while they are written or copied, never across
    // a native call.
    std::mutex lock;
    NativeValue notificationIconTextureName;
    NativeValue viewIconTextureName;
    NativeValue viewBackgroundTextureName;
    std::int32_t titleColor = 0;
    std::int32_t descriptionColor = 0;
};

// Built on first use and kept for the process, so Init and Schedule share the same record
// whichever runs first.
Kept& TheKept() {
    static Kept kept;
    return kept;
}

// The asset's name, the last segment of its address; null for an unset image.
NativeValue ImageName(const std::string& address) {
    // An unset image has to be told apart from a named one, so it becomes the null value and not
    // an empty text. For "ui/icons/bell" the last slash is at 8 and the result is "bell"; an
    // address without a slash is returned whole.
    if (address.empty()) return {};
    const auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

// Keeps "not set" and "set to nothing" apart: nullopt is sent as null, an empty string as an empty
// text.
NativeValue Text(const std::optional<std::string>& text) {
    if (!text) return {};
    return *text;
}

// The one place where the argument list is put together. Values the caller leaves out arrive here
// as null and still take their place in the list, so the count is always twelve.
void Schedule(NativeValue key, NativeValue id, NativeValue title, NativeValue description, NativeValue fireDate,
              std::int32_t daysRepeat, NativeValue factoryClassName) {
    NativeArgs args;
    {
        auto& kept = TheKept();
        // The five kept values are read under one lock, so an Init on another thread cannot give a
        // call the new icon with the old colours.
        std::lock_guard guard(kept.lock);
        // The native method receives these by position, so the order is part of the contract: each
        // colour directly follows its text. The caller's values are moved, but the kept ones are
        // copied because the next notification needs them again.
        args = {std::move(key),
                std::move(id),
                kept.notificationIconTextureName,
                kept.viewIconTextureName,
                kept.viewBackgroundTextureName,
                std::move(title),
                kept.titleColor,
                std::move(description),
                kept.descriptionColor,
                std::move(fireDate),
                daysRepeat,
                std::move(factoryClassName)};
    }
    // The lock is already released here, so a slow native call does not hold up Init or another
    // Schedule.
    NativeLibrary::CallStatic(NativeNotifications::Instance().name,
                              KvNotificationManager::MethodScheduleLocalNotification, args);
}

}  // namespace

void KvNotificationSettings::Describe(engine::TypeBuilder<KvNotificationSettings>& type) {
    type.Name("KvNotificationSettings")
        .Field("notificationIconTexture", &KvNotificationSettings::notificationIconTexture)
        .Field("viewIconTexture", &KvNotificationSettings::viewIconTexture)
        .Field("viewBackgroundTexture", &KvNotificationSettings::viewBackgroundTexture)
        .Field("titleColor", &KvNotificationSettings::titleColor)
        .Field("descriptionColor", &KvNotificationSettings::descriptionColor);
}

// Like the other setters, replaces any earlier value and returns the same builder, so calls can be
// chained.
NotificationDataBuilder& NotificationDataBuilder::SetKey(std::string key) {
    data_.Key = std::move(key);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetId(std::string id) {
    data_.Id = std::move(id);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetTitle(std::string title) {
    data_.Title = std::move(title);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetDescription(std::string description) {
    data_.Description = std::move(description);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetFireDate(general::DateTime fireDate) {
    data_.FireDate = fireDate;
    return *this;
}
// Without this call the builder's record keeps 1 from its constructor, while a NotificationData
// made directly starts at 0.
NotificationDataBuilder& NotificationDataBuilder::SetDaysRepeat(std::int32_t daysRepeat) {
    data_.DaysRepeat = daysRepeat;
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetCustomViewFactoryClassName(std::string className) {
    data_.CustomViewFactoryClassName = std::move(className);
    return *this;
}

// Only presence is checked, so an empty text passes. Description, fire date and factory class name
// may stay unset. The record is copied out, which leaves the builder ready for further changes and
// another Build.
NotificationData NotificationDataBuilder::Build() const {
    if (!data_.Key) throw vessa::ArgumentNullError("Key");
    if (!data_.Id) throw vessa::ArgumentNullError("Id");
    if (!data_.Title) throw vessa::ArgumentNullError("Title");
    return data_;
}

std::int32_t KvNotificationManager::ToArgb(engine::Color color) {
    // Clamping comes before the cast because a channel above 1 would not fit in a byte. A channel
    // of 0.5 gives 127.5, which lround takes to 128.
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    // Opaque black, the default text colour, packs to 0xFF000000, which is -16777216 as a signed
    // 32-bit value; a negative result is normal for any alpha of 128 or more.
    return general::Color32Extension::ToInt({byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
}

// Month comes before day and the fields are padded with zeros: 5 March 2024 at 7:04:09 gives
// "03/05/2024 07:04:09". No time zone is written.
std::string KvNotificationManager::FormatFireDate(general::DateTime fireDate) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", fireDate.month(), fireDate.day(), fireDate.year(),
                       fireDate.hour(), fireDate.minute(), fireDate.second());
}

void KvNotificationManager::Init() {
    const auto& settings = general::ScriptableSingleton<KvNotificationSettings>::Instance();
    {
        // The settings are copied at this moment, so a later change to them reaches notifications
        // only after another Init.
        auto& kept = TheKept();
        std::lock_guard guard(kept.lock);
        kept.notificationIconTextureName = ImageName(settings.notificationIconTexture);
        kept.viewIconTextureName = ImageName(settings.viewIconTexture);
        kept.viewBackgroundTextureName = ImageName(settings.viewBackgroundTexture);
        kept.titleColor = ToArgb(settings.titleColor);
        kept.descriptionColor = ToArgb(settings.descriptionColor);
    }
    NativeLibrary::CallStatic(NativeNotifications::Instance().name, MethodInit, {});
}

void KvNotificationManager::ScheduleLocalNotification(const std::string& notificationKey,
                                                      const std::string& notificationId, const std::string& title,
                                                      const std::string& description, general::DateTime fireDate,
                                                      std::int32_t daysRepeat) {
    // The closing empty value sends null for the custom view factory, which this form has no
    // parameter for.
    Schedule(notificationKey, notificationId, title, description, FormatFireDate(fireDate), daysRepeat, {});
}

// Accepts a record that did not come from the builder. Nothing is checked here: an unset text or
// date is passed on as null.
void KvNotificationManager::ScheduleLocalNotification(const NotificationData& data) {
    Schedule(Text(data.Key), Text(data.Id), Text(data.Title), Text(data.Description),
             data.FireDate ? NativeValue(FormatFireDate(*data.FireDate)) : NativeValue(), data.DaysRepeat,
             Text(data.CustomViewFactoryClassName));
}

void KvNotificationManager::CancelAllLocalNotification(const std::string& notificationKey) {
    NativeLibrary::CallStatic(NativeNotifications::Instance().name, MethodCancelAllLocalNotificationWithKey,
                              {notificationKey});
}

}  // namespace modules::platform::legacy
