/*
 * Builds a state around the folder's model, options default, no window.
 */
#include "launcher/view/launcher_view.h"

namespace halvex::launcher {

LauncherState launcherStateIn(const std::string& folder) {
  LauncherState state;
  state.model = launcherModelIn(folder);
  return state;
}

}  // namespace halvex::launcher
