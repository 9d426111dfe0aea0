/*
 * Turns the program's arguments into a CommandLine, or into an error text for the caller to print.
 * Parse walks the arguments in order, splits off a value written after '=' and matches the name
 * against a chain of options. An option that takes a value gets it through needValue, either from
 * the '=' part or from the next argument. Numbers go through ParseInt and ParseFloat, which take
 * the whole text or refuse it. The first mistake ends the parse, and each path that returns
 * nothing has filled in error.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace App {

namespace {

// The p == end test refuses trailing text: for "12abc" from_chars reads 12 and stops at the a.
// Empty text and numbers too big for long long come back as an error in ec.
bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// from_chars also reads "inf" and "nan", so isfinite is needed: a nan would pass the caller's
// range test, as nan <= 0 and nan > 1 are both false.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

}  // namespace

// A repeated option overwrites its earlier value. --help does not end the parse, so a bad option
// after it is still an error.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // args[0] is the program's name. With an empty vector the loop does not run and the defaults
    // come back.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        if (arg.rfind("--", 0) == 0) {
            // The first '=' splits, so --data-dir=a=b gives the value "a=b".
            if (const auto eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        // Works on the loop's own i by reference, so an argument taken as a value is not read
        // again as an option: in "--frames 60" i goes from 1 to 2 and the loop goes on at 3. An
        // empty value, as in "--frames=", counts as given; whether it will do is up to the option.
        auto needValue = [&](const char* name) -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                error = std::string("option ") + name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--frames") {
            if (!needValue("--frames")) return std::nullopt;
            // -1 in frames means no limit, so only values from 1 up may be stored from the command
            // line.
            if (!ParseInt(value, cl.frames) || cl.frames < 1) {
                error = "--frames takes a whole number above 0, not '" + value + "'";
                return std::nullopt;
            }
        } else if (arg == "--fixed-dt") {
            if (!needValue("--fixed-dt")) return std::nullopt;
            // 0 in fixedDt means real time and FrameStep tests for a value above 0, so 0 is
            // refused rather than taken as a step.
            if (!ParseFloat(value, cl.fixedDt) || cl.fixedDt <= 0 || cl.fixedDt > 1) {
                error = "--fixed-dt takes seconds above 0 and at most 1, not '" + value + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!needValue("--screenshot")) return std::nullopt;
            cl.screenshotPath = value;
        } else if (arg == "--data-dir") {
            if (!needValue("--data-dir")) return std::nullopt;
            cl.dataDir = value;
        } else if (arg == "--log-file") {
            if (!needValue("--log-file")) return std::nullopt;
            cl.logFile = value;
        } else if (arg == "--scene") {
            if (!needValue("--scene")) return std::nullopt;
            if (value.empty()) {
                error = "--scene takes a scene name";
                return std::nullopt;
            }
            cl.scene = value;
        } else if (arg == "--level") {
            if (!needValue("--level")) return std::nullopt;
            if (value.empty()) {
                error = "--level takes the name or the guid of a story level";
                return std::nullopt;
            }
            cl.level = value;
        } else if (arg == "--input-script" || arg == "--record-input") {
            // arg has lost its "=value" part by now, so the error names just the option.
            if (!needValue(arg.c_str())) return std::nullopt;
            if (value.empty()) {
                error = arg + " takes a file";
                return std::nullopt;
            }
            (arg == "--input-script" ? cl.inputScript : cl.recordInput) = value;
        } else {
            // Quotes args[i] rather than arg, so the player sees the whole text as typed, with any
            // "=value".
            error = "unknown option '" + args[i] + "'";
            return std::nullopt;
        }
    }
    // A level is only ever shown in the level scene.
    if (!cl.level.empty() && !cl.scene.empty() && cl.scene != kLevelScene) {
        // Checked after the loop, so --scene and --level may come in either order.
        error = "--level opens the level scene " + std::string(kLevelScene) + ", not '" + cl.scene + "'";
        return std::nullopt;
    }
    return cl;
}

// The text repeats the default folder of PreparePersistentDataFolder, the step of kScriptedDt and
// the name in kLevelScene; a change to one of those needs a change here.
std::string CommandLine::Usage(const std::string& program) {
    return "Usage: " + program + " [OPTION]...\n"
           "A hidden-object and decorating game.\n\n"
           "  -h, --help           show this help and exit\n"
           "      --version        show the version and exit\n"
           "      --headless       run without a window or an audio device\n"
           "      --frames N       quit after N frames\n"
           "      --fixed-dt S     step the clock by S seconds each frame\n"
           "      --screenshot P   write the last frame as a PNG file at P\n"
           "      --data-dir D     keep saves and settings in D\n"
           "                       (default $XDG_DATA_HOME/fairyfinds or ~/.local/share/fairyfinds)\n"
           "      --log-file P     append the log to the file at P (it also goes to stderr)\n"
           "      --scene NAME     start in the scene NAME instead of the main menu\n"
           "                       (for example Game_Loader, the level scene)\n"
           "      --level NAME     open the story level NAME (its name, e.g. Forest_01,\n"
           "                       or its guid) in the level scene after the start-up\n"
           "      --input-script P replay the input recorded in the file at P, as if a player\n"
           "                       did it again (mouse, keys, fingers and pads on their frames)\n"
           "      --record-input P write this session's input to the file at P when it ends,\n"
           "                       for --input-script; both step the clock by 1/60 s a frame\n"
           "                       unless --fixed-dt says otherwise, so a replay meets the\n"
           "                       same frames. To reproduce a bug: record it with a fresh\n"
           "                       --data-dir, then replay with another fresh one.\n";
}

}  // namespace App
