# The layers of game/, from the ground up. A folder of game/ builds on the folders below it and on engine/ and
# modules/: its sources include, and its libraries link, nothing of a folder above it. Where a lower folder must
# hear of a higher one, it declares an interface or an event that the higher one fills or raises. The build checks
# the links when it is configured (brakkon_check_game_layers); cmake/CheckGameIncludes.cmake checks the includes.
set(BRAKKON_GAME_LAYERS
    types       # the plain enumerations and records that the model and the content name
    model       # the entity model, generated from its schema
    chance      # the game's randomness and its weighted draws
    data        # the content's descriptions
    core        # the services container, the game states, the views, the settings, sound and time
    storage     # the player's progress as the settings keep it
    ui          # the interface kit that the screens of every feature share
    analytics   # the events that the game reports, and the player's lasting figures that they carry
    tutorial    # the tutorials and what the player has gone through of them
    economy     # the balances, the bank, the shop, the offers, the subscription and the fuel
    progression # the map, the leagues, the rewards, the chests, the missions, the daily gifts, the trophies
    garage      # the hangar: its cars, cards, slots and popups
    race        # the race: its cars, their motion, the bots, the flow, its screens
    abilities   # the cards' abilities in the race, and the perks of its cars
    devcontent  # the developer's menu and cheats
    app)        # the composition root, which names every service and feature

# brakkon_game_folder(PATH OUT): the folder of game/ that PATH (relative to the repository root) stands in, or nothing
# for a path outside game/; a folder missing from the table is an error, so that a new folder is given its place.
function(brakkon_game_folder path out)
    set(folder "")
    if(path MATCHES "^game/([^/]+)/")
        set(folder "${CMAKE_MATCH_1}")
        if(NOT folder IN_LIST BRAKKON_GAME_LAYERS)
            message(FATAL_ERROR "game/${folder} has no place in the layer table of cmake/GameLayers.cmake")
        endif()
    endif()
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# brakkon_game_layer_may_use(FOLDER OTHER OUT): whether game/FOLDER may use game/OTHER, which it may when OTHER
# stands at or below it in the table.
function(brakkon_game_layer_may_use folder other out)
    list(FIND BRAKKON_GAME_LAYERS "${folder}" folder_place)
    list(FIND BRAKKON_GAME_LAYERS "${other}" other_place)
    if(other_place LESS_EQUAL folder_place)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# brakkon_collect_targets(DIR OUT): every target declared in DIR and the folders below it.
function(brakkon_collect_targets dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        brakkon_collect_targets("${subdir}" below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The folder of a target relative to the repository root, or nothing for a target that is not ours.
function(brakkon_target_folder target out)
    set(folder "")
    if(TARGET "${target}")
        get_target_property(imported "${target}" IMPORTED)
        if(NOT imported)
            get_target_property(dir "${target}" SOURCE_DIR)
            file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${dir}")
        endif()
    endif()
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# brakkon_check_game_layers(): fails at configure time on a library of game/ that links a library of a folder above
# its own, directly or through libraries at or below its folder, naming the two folders and the chain of libraries
# that joins them.
function(brakkon_check_game_layers)
    brakkon_collect_targets("${PROJECT_SOURCE_DIR}" targets)
    set(problems "")
    set(reported "")
    foreach(start IN LISTS targets)
        brakkon_target_folder("${start}" start_path)
        brakkon_game_folder("${start_path}/" lower)
        if(NOT lower)
            continue()
        endif()
        # A walk over the libraries that the library links, through those at or below its folder, keeping for each the
        # chain it was reached by.
        set(queue "${start}")
        set(seen "${start}")
        set(chain_${start} "${start}")
        while(queue)
            list(POP_FRONT queue current)
            get_target_property(links "${current}" LINK_LIBRARIES)
            if(NOT links)
                continue()
            endif()
            foreach(link IN LISTS links)
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
                if(NOT TARGET "${link}" OR link IN_LIST seen)
                    continue()
                endif()
                list(APPEND seen "${link}")
                set(chain_${link} "${chain_${current}} -> ${link}")
                brakkon_target_folder("${link}" link_path)
                brakkon_game_folder("${link_path}/" upper)
                set(may_use TRUE)
                if(upper)
                    brakkon_game_layer_may_use("${lower}" "${upper}" may_use)
                endif()
                if(may_use)
                    list(APPEND queue "${link}")
                elseif(NOT "${lower}>${upper}" IN_LIST reported)
                    list(APPEND reported "${lower}>${upper}")
                    string(APPEND problems "\n  game/${lower} links game/${upper}, above it: ${chain_${link}}")
                endif()
            endforeach()
        endwhile()
    endforeach()
    if(problems)
        message(FATAL_ERROR "Libraries of game/ link folders above their own in cmake/GameLayers.cmake:${problems}")
    endif()
endfunction()
