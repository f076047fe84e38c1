// Arguments and files. The token is read, or made, here and handed only to the server.
#include "apps/stackfold-studio/StudioConfig.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Studio {

namespace {

// A file that cannot be opened gives an empty text, not an error; ReadStudioConfig relies on its
// length check to refuse that. Trailing carriage returns and spaces go, so a file saved with
// Windows line ends yields the same token.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

int Number(const std::string& flag, const std::string& text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test, because strtol then stops at the terminator just as it
    // does after a good number. "80x" stops at the x and is refused; a number too large for a long
    // is clamped to its limit and fails the range test.
    if (text.empty() || *end != '\0' || value < low || value > high)
        throw std::runtime_error(flag + " wants a whole number from " + std::to_string(low) + " to " +
                                 std::to_string(high) + ", not \"" + text + "\"");
    // The bounds are ints, so a value that passed them fits the cast.
    return static_cast<int>(value);
}

}  // namespace

std::string StudioUsage() {
    return "usage: stackfold-studio [options]\n"
           "  --port N              port on --host (default 8095; 0: any free port)\n"
           "  --host ADDRESS        address to serve on (default 127.0.0.1)\n"
           "  --data DIR            data folder (default ./studio-data)\n"
           "  --database URL        postgresql://... to use PostgreSQL; default: DIR/studio.sqlite\n"
           "  --games FILE          registered games, {\"<GUID>\": \"<name>\"} (default DIR/games.json)\n"
           "  --token-file FILE     the dashboard token's file (default DIR/dashboard-token, made when\n"
           "                        missing); STACKFOLD_STUDIO_TOKEN in the environment takes precedence\n"
           "  --bot-report FILE     the level report with the bot's win rates (docs/levels/report.json)\n"
           "  --retention-days N    logs and events older than N days are deleted (default 90)\n"
           "  --rate N              requests a second per client on /api/ (default 20, burst 10x)\n"
           "  --trust-forwarded-for behind a load balancer: the client is the last X-Forwarded-For entry\n"
           "  --secure-cookie       the dashboard is served over HTTPS: its cookie says Secure\n"
           "  --threads N           request threads (default 8)\n";
}

std::map<std::string, std::string> ReadGamesFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the games file " + file.string());
    // Parsing with exceptions off turns a syntax error into a discarded value, so bad JSON and
    // JSON that is not an object share one message naming the file.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::runtime_error(file.string() + ": want a JSON object {\"<GUID>\": \"<name>\"}");
    std::map<std::string, std::string> games;
    for (const auto& [guid, name] : json.items()) {
        if (guid.empty() || !name.is_string())
            throw std::runtime_error(file.string() + ": each game needs a name");
        games[guid] = name.get<std::string>();
    }
    // An empty object is an error at start: the server takes its set of accepted GUIDs from this
    // map.
    if (games.empty()) throw std::runtime_error(file.string() + ": no games registered");
    return games;
}

StudioConfig ReadStudioConfig(const std::vector<std::string>& args) {
    StudioConfig config;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the flag's value, so the loop skips it next time. `arg` stays bound to
        // the flag itself, which keeps it right in error messages. The value is taken as it
        // stands, even when it begins with dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::runtime_error(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--port")
            config.server.port = Number(arg, value(), 0, 65535);
        else if (arg == "--host")
            config.server.host = value();
        else if (arg == "--data")
            config.dataFolder = value();
        else if (arg == "--database")
            config.database = value();
        else if (arg == "--games")
            config.gamesFile = value();
        else if (arg == "--token-file")
            config.tokenFile = value();
        else if (arg == "--bot-report")
            config.server.botReport = value();
        else if (arg == "--retention-days")
            config.server.retentionDays = Number(arg, value(), 1, 36500);
        else if (arg == "--rate") {
            config.server.requestsPerSecond = Number(arg, value(), 1, 1000000);
            // The burst follows the rate: --rate 50 allows 500. Without the flag, the defaults in
            // StudioOptions hold.
            config.server.requestBurst = config.server.requestsPerSecond * 10;
        } else if (arg == "--threads")
            config.server.threads = Number(arg, value(), 1, 256);
        else if (arg == "--trust-forwarded-for")
            config.server.trustForwardedFor = true;
        else if (arg == "--secure-cookie")
            config.server.secureCookie = true;
        else
            throw std::runtime_error("unknown argument \"" + arg + "\"\n" + StudioUsage());
    }
    // The paths are derived only after all arguments are read, so --data counts wherever it stands
    // on the command line. The folder must exist before a token file can be made in it.
    std::filesystem::create_directories(config.dataFolder);
    if (config.database.empty()) config.database = (config.dataFolder / "studio.sqlite").string();
    if (config.gamesFile.empty()) config.gamesFile = config.dataFolder / "games.json";
    config.server.games = ReadGamesFile(config.gamesFile);

    // A variable that is set but empty counts as unset. Otherwise the token file is neither looked
    // for nor made.
    if (const char* fromEnvironment = std::getenv("STACKFOLD_STUDIO_TOKEN");
        fromEnvironment && *fromEnvironment) {
        config.server.token = fromEnvironment;
        return config;
    }
    // Remembered before the default path is filled in, since afterwards a path given by the
    // operator looks the same. Only the default file may be created; a mistyped --token-file is an
    // error rather than a new token.
    const bool madeHere = config.tokenFile.empty();
    if (madeHere) config.tokenFile = config.dataFolder / "dashboard-token";
    if (!std::filesystem::exists(config.tokenFile)) {
        if (!madeHere)
            throw std::runtime_error("the token file " + config.tokenFile.string() + " does not exist");
        // Made once, readable and writable by this user only; the path is told, never the token.
        const mode_t old = ::umask(077);
        {
            // The inner block closes the stream, so the token is on file before it is read back
            // below. 24 random bytes make 48 hex characters, well over the minimum of 16.
            std::ofstream out(config.tokenFile);
            out << RandomHex(24) << "\n";
        }
        ::umask(old);
        std::filesystem::permissions(
            config.tokenFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        config.notes.push_back("made a dashboard token in " + config.tokenFile.string() +
                               " (readable by this user only)");
    }
    // A token just made is read back from its file as well, so old and new ones pass the same
    // length check, which also catches an unreadable or blank file.
    config.server.token = FirstLine(config.tokenFile);
    if (config.server.token.size() < 16)
        throw std::runtime_error("the token in " + config.tokenFile.string() +
                                 " is shorter than 16 characters");
    return config;
}

}  // namespace Studio
