#pragma once
// The install record a digital store keeps of a game it installed, read
// from the registry of a Wine prefix: on Linux the store and its Windows
// programs live in such a prefix, and its system.reg stands for the
// machine's part of the registry.

#include <string>

namespace krv::platform {

// Where the store keeps the record: a key below HKEY_LOCAL_MACHINE\Software,
// given without that part and with single backslashes, and the name of its
// value that holds the install folder.
struct StoreRecordName {
  std::string key;
  std::string value;
};

// The prefix Wine uses: WINEPREFIX when set and not empty, else the folder
// .wine in HOME; "" when neither is set.
std::string winePrefix();

// The install folder the record in the prefix's system.reg names, as an
// absolute path of this system with every link taken out. The key is looked
// for first below Software\Wow6432Node (the 32-bit view, where a 32-bit
// store writes on a 64-bit system), then below Software. Only a plain
// string counts. Its drive is mapped through the prefix's dosdevices links
// and the rest is found without regard to case, as Windows finds it, with
// its "." and ".." taken out first (".." at the drive's root stays there). ""
// when anything of this is missing or unreadable, or the folder does not
// exist.
std::string storeInstallFolder(const std::string& prefix, const StoreRecordName& record);

}  // namespace krv::platform
