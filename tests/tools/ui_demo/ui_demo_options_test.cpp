// The UI demo's command line as one table of cases.

#include "engine/tools/ui_demo/ui_demo_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "tests/tools/option_table.h"

namespace halvex {
namespace {

// Every field is put into one string, so a wrong parse shows all of its fields in one failure
// message.
std::string describe(const UiDemoOptions& o) {
  std::ostringstream text;
  text << "data=" << o.dataFolder << " mode=" << o.mode << " argument=" << o.argument << " view=" << o.view
       << " steps=" << o.steps << " scale=" << o.scale << " quit=" << o.quitSeconds << " shot=" << o.shotFile
       << " at=" << o.shotAtSeconds << " mouse=" << o.mouseX << "," << o.mouseY;
  return text.str();
}

UiDemoOptions parsedDemoOptions(std::vector<std::string> args) {
  // args is taken by value, so adding the program name leaves the caller's list untouched.
  args.insert(args.begin(), "korvel");
  return parseUiDemoOptions(args);
}

TEST(UiDemoOptions, Defaults) {
  // Defaults: the data folder is the executable's folder, scale 1, shot-at 1 and the mouse -1,-1;
  // the other fields are empty or zero.
  EXPECT_EQ(describe(parsedDemoOptions({})),
            "data=" + exeDirectory() + " mode= argument= view= steps=0 scale=1 quit=0 shot= at=1 mouse=-1,-1");
}

TEST(UiDemoOptions, CommandLines) {
  // Changes nothing, so the parse must give exactly the defaults.
  const auto same = [](UiDemoOptions&) {};
  // Each row holds the arguments after the program name, the fields that should differ from the
  // defaults, and an error text that is empty for rows that parse.
  const std::vector<test::OptionCase<UiDemoOptions>> cases = {
      {{"-menu"}, [](UiDemoOptions& o) { o.mode = "menu"; }, ""},
      {{"-ui-demo"}, [](UiDemoOptions& o) { o.mode = "demo"; }, ""},
      {{"-map"}, [](UiDemoOptions& o) { o.mode = "map"; }, ""},
      {{"-dialog", "demo/halle:GRUSS"},
       [](UiDemoOptions& o) {
         o.mode = "dialog";
         // The dialog's value is kept whole, colon parts included.
         o.argument = "demo/halle:GRUSS";
       },
       ""},
      // The value is taken whatever it looks like.
      {{"-font", "-menu"},
       [](UiDemoOptions& o) {
         o.mode = "font";
         o.argument = "-menu";
       },
       ""},
      // The last mode option wins; the argument stays.
      {{"-menu", "-map"}, [](UiDemoOptions& o) { o.mode = "map"; }, ""},
      {{"-font", "sprites/medfont.spr", "-ui-demo"},
       [](UiDemoOptions& o) {
         o.mode = "demo";
         o.argument = "sprites/medfont.spr";
       },
       ""},
      // One field for both page options: the later one counts.
      {{"-menu-page", "sound", "-ui-page", "orbs"}, [](UiDemoOptions& o) { o.view = "orbs"; }, ""},
      {{"-ui-page", "orbs", "-menu-page", "sound"}, [](UiDemoOptions& o) { o.view = "sound"; }, ""},
      {{"-data", "spiel", "-ui-steps", "3", "-quit", "2.5", "-shot", "a.bmp", "-shot-at", "0.5", "-background"},
       [](UiDemoOptions& o) {
         // -background changes none of the fields that describe prints.
         o.dataFolder = "spiel";
         o.steps = 3;
         o.quitSeconds = 2.5;
         o.shotFile = "a.bmp";
         o.shotAtSeconds = 0.5;
       },
       ""},
      // Numbers as the C library reads them.
      {{"-scale", "0"}, same, ""},
      {{"-scale", "-4"}, same, ""},
      {{"-scale", "zwei"}, same, ""},
      {{"-scale", "3x"}, [](UiDemoOptions& o) { o.scale = 3; }, ""},
      {{"-ui-steps", "x"}, same, ""},
      {{"-quit", "bald"}, same, ""},
      // "x,y"; what the pattern does not fill keeps its value.
      {{"-mouse", "100,200"},
       [](UiDemoOptions& o) {
         // Both numbers are filled.
         o.mouseX = 100;
         o.mouseY = 200;
       },
       ""},
      {{"-mouse", "100"}, [](UiDemoOptions& o) { o.mouseX = 100; }, ""},
      {{"-mouse", "100;200"}, [](UiDemoOptions& o) { o.mouseX = 100; }, ""},
      {{"-mouse", "x,200"}, same, ""},
      // Failures.
      {{"-data"}, same, "Wert fehlt nach -data"},
      {{"-dialog"}, same, "Wert fehlt nach -dialog"},
      {{"-menu", "-menu-page"}, same, "Wert fehlt nach -menu-page"},
      {{"-mouse"}, same, "Wert fehlt nach -mouse"},
      {{"-shot-at"}, same, "Wert fehlt nach -shot-at"},
      {{"-menu", "-frob"}, same, "unbekannte Option -frob"},
      {{"-Menu"}, same, "unbekannte Option -Menu"},
      {{"-menu", "sound"}, same, "unbekannte Option sound"},
  };
  // The table is run with the parser and describe, so each row is compared through describe's
  // text.
  test::checkOptionTable(cases, parsedDemoOptions, describe);
}

}  // namespace
}  // namespace halvex
