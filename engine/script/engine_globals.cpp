/*
 * Holds the scripts' names of the engine globals, indexed by global position. It answers lookups
 * both ways by a linear scan of one array.
 */
#include "engine/script/engine_globals.h"

#include <iterator>

namespace halvex {
namespace {

// A name's position is its global index; for example, script_object is 37 and tricode_names_pp is
// 38. Inserting or removing a name shifts every later index away from the constants in
// engine_globals.h, such as 24, 37, 81 and 91.
constexpr const char* kNames[] = {
    "CURRENT_LEVEL", "CURRENT_SCENE", "CURSOR_X", "CURSOR_Y", "MOUSE_X", "MOUSE_Y",
    "GLOBAL_ABILITY", "RENDER_CHARS", "RENDER_SPEED", "RENDER_FORCE", "RENDER_PATH",
    "RENDER_CLICKFACE", "ENEMY_FOLLOW_TARGETS", "LEFT_HANDED_MOUSE", "SOUND_EVENT_LIST",
    "general_movement_anims_table_p", "override_attack_anims_table",
    "override_movement_anims_table", "global_inventory_p", "COMMAND_COMPLETION", "PRE_CACHE",
    "alpha_map_data", "SMACKER_X", "SMACKER_Y", "global_selected_weapon", "global_behavior",
    "level_scene_names_pp", "STATE_OVERRIDE", "texture_line_data", "scene_counter",
    "INPUT_CONTROL_SYSTEM", "CLICKED_DOOR", "clicked_character", "handle_names_p", "item_table",
    "number_of_items_in_item_table", "horn_blow_enemy_min", "script_object", "tricode_names_pp",
    "global_zone_type", "room_monster_percent", "door_key_table_p", "door_restriction_p",
    "global_selected_shield", "DISABLE_AI", "RENDER_SENSE", "compile_init_character",
    "scroll_x_shake", "no_inventory", "universal_inventory_p", "ammo_list_p", "play_sting",
    "play_battle_music", "pnc_look_use_mask", "time", "disable_scroll", "area_fire_fx_scripts",
    "area_lightning_fx_scripts", "area_earth_fx_scripts", "area_acid_fx_scripts",
    "area_ice_fx_scripts", "area_light_fx_scripts", "extra_templates", "magic_upgrade_data",
    "char_gen_fx_scripts", "max_general_char_sound_events", "override_sound_event_list",
    "global_collision_type", "control_char_p", "attack_anims_table_pp", "character_templates_pp",
    "misc_fx_scripts", "damage_table_pp", "gib_override_table_pp", "global_exit_door",
    "map_locations_p", "collected_map_p", "open_all_doors", "char_override_names_pp",
    "items_bought", "potion_upgrade_data", "saved_games_count", "scroll_y_shake",
    "chronicler_variation", "MovieActive", "current_menu_level_p", "gPlayOutro",
    "valid_hero_list_p", "zone_under_mouse_type", "outro_active", "magic_orb_experience_p",
    "script_time", "accel_window_width", "no_user_input", "collected_arrows_p",
    "collected_fire_arrows_p", "left_handed", "use_mouse_override_sprite", "items_in_drag_box",
    "master", "changed_scene_via_map",
};
// Global 101 is the one without a name, which keeps the array at 101 entries.
static_assert(std::size(kNames) == kEngineGlobalCount - 1, "every global but the last has a name");

}  // namespace

const char* engineGlobalName(std::uint32_t index) {
  // Any index of 101 or more gets null.
  return index < std::size(kNames) ? kNames[index] : nullptr;
}

int engineGlobalIndex(std::string_view name) {
  for (std::uint32_t i = 0; i < std::size(kNames); ++i) {
    // The comparison is exact and case-sensitive, so "TIME" finds nothing although "time" is index
    // 54.
    if (name == kNames[i]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace halvex
