#pragma once
// The game's key numbers: the virtual-key codes of the Windows build. Letters
// and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).

namespace krv::platform::vk {

inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kClear = 0x0C;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kAlt = 0x12;
inline constexpr int kPause = 0x13;
inline constexpr int kCapsLock = 0x14;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPageUp = 0x21;
inline constexpr int kPageDown = 0x22;
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kPrintScreen = 0x2C;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kLeftWindows = 0x5B;
inline constexpr int kRightWindows = 0x5C;
inline constexpr int kApplications = 0x5D;
inline constexpr int kNumpad0 = 0x60;  // to kNumpad0 + 9
inline constexpr int kMultiply = 0x6A;
inline constexpr int kAdd = 0x6B;
inline constexpr int kSubtract = 0x6D;
inline constexpr int kDecimal = 0x6E;
inline constexpr int kDivide = 0x6F;
inline constexpr int kF1 = 0x70;  // to kF1 + 23 (F24)
inline constexpr int kNumLock = 0x90;
inline constexpr int kScrollLock = 0x91;
inline constexpr int kSemicolon = 0xBA;  // ';' on a US keyboard
inline constexpr int kPlus = 0xBB;       // '=' / '+'
inline constexpr int kComma = 0xBC;
inline constexpr int kMinus = 0xBD;
inline constexpr int kPeriod = 0xBE;
inline constexpr int kSlash = 0xBF;
inline constexpr int kGrave = 0xC0;
inline constexpr int kLeftBracket = 0xDB;
inline constexpr int kBackslash = 0xDC;
inline constexpr int kRightBracket = 0xDD;
inline constexpr int kQuote = 0xDE;
inline constexpr int kExtraBackslash = 0xE2;  // the key beside left Shift on 102-key keyboards

}  // namespace krv::platform::vk
