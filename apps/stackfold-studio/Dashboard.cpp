// Page layout, tables and the two charts. Numbers are formatted here; texts are escaped here.
#include "apps/stackfold-studio/Dashboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Studio {

namespace {

std::string Percent(double fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", fraction * 100.0);
    return text;
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The argument counts whole days since 1970-01-01, so 1 becomes "1970-01-02". The product with
// 86400 is taken in 64 bits, and gmtime_r keeps the result in UTC whatever the server's time zone
// is, which the "Install day (UTC)" heading relies on.
std::string Day(std::int64_t day) {
    const std::time_t t = static_cast<std::time_t>(day * 86400);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

// Expects Unix seconds and formats them in UTC, to agree with the "Received (UTC)" column of the
// logs table. gmtime_r fills the local tm instead of a buffer shared between threads.
std::string Time(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// KiB is the smallest unit, so 512 bytes read "0.5 KiB"; from 1048576 bytes on the text switches
// to MiB, and 1572864 bytes read "1.5 MiB".
std::string Bytes(std::int64_t bytes) {
    char text[32];
    if (bytes >= 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    else
        std::snprintf(text, sizeof text, "%.1f KiB", static_cast<double>(bytes) / 1024.0);
    return text;
}

// Wraps a finished body in the shared head, navigation and footer. The body and the page name go
// in as they are, so callers must have escaped every outside text in the body already; escaping it
// here would destroy its markup. The name must match one of the navigation entries exactly, or no
// link is highlighted.
std::string Page(const PageFrame& frame, const std::string& current, const std::string& body) {
    std::ostringstream out;
    out << "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>Stackfold studio: "
        << current
        << "</title><style>"
           "body{font:14px system-ui,sans-serif;margin:0;color:#222}"
           "nav{background:#2b3a55;padding:8px 16px;display:flex;gap:16px;align-items:center}"
           "nav a{color:#fff;text-decoration:none}nav a.on{font-weight:bold;text-decoration:underline}"
           "nav form{margin-left:auto}main{padding:16px}"
           "table{border-collapse:collapse}td,th{border-bottom:1px solid #ddd;padding:4px "
           "8px;text-align:left;"
           "vertical-align:top}th{background:#f3f3f3}td.n{text-align:right}"
           "pre{white-space:pre-wrap;margin:0;font:12px monospace}summary pre{display:inline}tr.mark "
           "td{background:#fff3cd}"
           ".bar{fill:#4a78c2}.bot{fill:#d9534f}footer{color:#777;padding:16px}"
           "</style></head><body><nav>";
    // Each link's path is derived from its label, "Logs" giving "/logs", so renaming a label also
    // changes the address it points to.
    for (const char* name : {"Logs", "Levels", "Players"}) {
        std::string lower = name;
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // detour through unsigned char.
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        out << "<a href=\"/" << lower << "\"" << (current == name ? " class=\"on\"" : "") << ">" << name
            << "</a>";
    }
    out << "<form method=\"post\" action=\"/logout\"><button>Log out</button></form></nav><main>" << body
        << "</main><footer>Database: " << EscapeHtml(frame.database) << ", " << Bytes(frame.databaseBytes)
        << "; logs and events are kept " << frame.retentionDays << " days.</footer></body></html>";
    return out.str();
}

}  // namespace

// Works in one pass over the input, so the ampersand of an entity it has just written is never
// escaped again. Both kinds of quote are replaced too, which makes the result usable inside
// attribute values as well as between tags. Bytes of multi-byte UTF-8 characters fall through to
// the default case unchanged.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Percent-encodes byte by byte, so a space becomes "%20" and the two UTF-8 bytes of "é" become
// "%C3%A9".
std::string EscapeUrl(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: with a signed char, a byte above 127 would be negative, and c >>
    // 4 would index before the start of the hex table.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Returns win rates as fractions keyed by level number. A file that is absent, unparsable or
// without a list of levels gives an empty map rather than an error, and LevelsPage then says that
// no report was found. A malformed entry is skipped without losing the others.
std::map<std::int64_t, double> LoadBotWinRates(const std::filesystem::path& report) {
    std::map<std::int64_t, double> rates;
    std::ifstream in(report);
    if (!in) return rates;
    // The last argument turns exceptions off: a syntax error yields a discarded value, tested on
    // the next line.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return rates;
    // Accepts an object holding "levels" or a bare array. The contains test has to come first,
    // since operator[] on a const object requires the key to exist.
    const nlohmann::json& levels = json.is_object() && json.contains("levels") ? json["levels"] : json;
    if (!levels.is_array()) return rates;
    for (const auto& level : levels) {
        if (!level.is_object()) continue;
        // The level report names a level by its progress number, as the game's play data does.
        const char* key = level.contains("progress") ? "progress" : "level";
        if (!level.contains(key) || !level[key].is_number_integer()) continue;
        // "winRate" is preferred and "best" is the fallback; the break stops "best" from
        // overwriting a rate already taken.
        for (const char* name : {"winRate", "best"}) {
            if (level.contains(name) && level[name].is_number()) {
                double rate = level[name].get<double>();
                // A stored 45 becomes 0.45, while exactly 1 stays as it is and means 100 %.
                if (rate > 1.0) rate /= 100.0;  // written as a percentage
                rates[level[key].get<std::int64_t>()] = rate;
                break;
            }
        }
    }
    return rates;
}

// Builds its own document instead of calling Page, whose navigation and log-out button have no use
// before login.
std::string LoginPage(const std::string& error) {
    std::ostringstream out;
    out << "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Stackfold studio: log in"
           "</title><style>body{font:14px system-ui,sans-serif;margin:48px}</style></head><body>"
           "<h1>Stackfold studio</h1>";
    if (!error.empty()) out << "<p role=\"alert\" style=\"color:#b00\">" << EscapeHtml(error) << "</p>";
    out << "<form method=\"post\" action=\"/login\"><label>Token <input type=\"password\" name=\"token\" "
           "autocomplete=\"current-password\" autofocus></label> <button>Log "
           "in</button></form></body></html>";
    return out.str();
}

// Shows one slice of the matching logs: the caller has already applied the filter, and total must
// count the matches across all slices, because the "older" link depends on it. The filter's values
// are written back into the form and the links, so they survive both a new search and a page
// change.
std::string LogsPage(const PageFrame& frame, const LogFilter& filter, const std::vector<StoredLog>& logs,
                     std::int64_t total, const std::vector<std::string>& types,
                     const std::map<std::string, std::string>& gameNames) {
    std::ostringstream out;
    out << "<h1>Logs</h1><form method=\"get\" action=\"/logs\">"
        << "<label>Game <select name=\"game\"><option value=\"\">all</option>";
    for (const auto& [guid, name] : gameNames)
        out << "<option value=\"" << EscapeHtml(guid) << "\"" << (guid == filter.game ? " selected" : "")
            << ">" << EscapeHtml(name) << "</option>";
    out << "</select></label> <label>Type <select name=\"type\"><option value=\"\">all</option>";
    for (const auto& type : types)
        out << "<option" << (type == filter.logType ? " selected" : "") << ">" << EscapeHtml(type)
            << "</option>";
    out << "</select></label> <label>Device <input name=\"device\" value=\"" << EscapeHtml(filter.device)
        << "\"></label> <label>Text <input name=\"q\" value=\"" << EscapeHtml(filter.text)
        << "\"></label> <button>Filter</button></form>";
    out << "<p>" << total
        << " messages, newest first.</p><table id=\"logs\"><tr><th>Received (UTC)</th><th>Game"
        << "</th><th>Type</th><th>Device</th><th>Message</th></tr>";
    for (const StoredLog& log : logs) {
        const LogRecord& r = log.record;
        // A game without a known name is still listed, under its raw identifier.
        auto name = gameNames.find(r.game);
        out << "<tr class=\"log\"><td>" << Time(r.receivedAt) << "</td><td>"
            << EscapeHtml(name != gameNames.end() ? name->second : r.game) << "</td><td>"
            << EscapeHtml(r.logType) << "</td><td>" << EscapeHtml(r.device) << "</td><td>";
        // An exception's message is its text, a line break and its trace: the trace folds away.
        const size_t lineBreak = r.message.find('\n');
        // Splits at the first line break only: "Boom\nat A\nat B" gives the summary "Boom" and a
        // trace of two lines. An exception without a line break is shown like an ordinary message.
        if (r.logType == "Exception" && lineBreak != std::string::npos) {
            out << "<details open><summary><pre class=\"message\">"
                << EscapeHtml(r.message.substr(0, lineBreak)) << "</pre></summary><pre class=\"trace\">"
                << EscapeHtml(r.message.substr(lineBreak + 1)) << "</pre></details>";
        } else {
            out << "<pre class=\"message\">" << EscapeHtml(r.message) << "</pre>";
        }
        out << "</td></tr>";
    }
    out << "</table>";
    // The separators are written as &amp; because the query ends up inside an href attribute. The
    // values need no HTML escaping on top, as EscapeUrl leaves no quotes, ampersands or angle
    // brackets.
    const std::string query = "game=" + EscapeUrl(filter.game) + "&amp;type=" + EscapeUrl(filter.logType) +
                              "&amp;device=" + EscapeUrl(filter.device) + "&amp;q=" + EscapeUrl(filter.text);
    // Pages count from 0: offset 100 with limit 50 is page 2, linking to 1 and 3. The lower bound
    // of 1 avoids a division by zero.
    const std::int64_t page = filter.offset / std::max<std::int64_t>(filter.limit, 1);
    out << "<p>";
    if (page > 0) out << "<a href=\"/logs?" << query << "&amp;page=" << page - 1 << "\">newer</a> ";
    // With offset 100, 50 logs shown and a total of 150, the end is reached and no link appears.
    if (filter.offset + static_cast<std::int64_t>(logs.size()) < total)
        out << "<a href=\"/logs?" << query << "&amp;page=" << page + 1 << "\">older</a>";
    out << "</p>";
    return Page(frame, "Logs", out.str());
}

// Levels are numbered from 0 in the data and shown plus one, while lookups and data-level keep the
// raw number. Bot rates must be fractions from 0 to 1, like the players' wins divided by starts.
std::string LevelsPage(const PageFrame& frame, const std::vector<LevelFigures>& levels,
                       const std::map<std::int64_t, double>& botWinRates) {
    // The levels where players and bot disagree most: the three largest gaps of at least 15 points.
    std::vector<std::pair<double, std::int64_t>> gaps;
    for (const auto& f : levels) {
        auto bot = botWinRates.find(f.level);
        // Without a bot rate there is nothing to compare, and without starts the division below
        // would be by zero.
        if (bot == botWinRates.end() || f.starts == 0) continue;
        const double gap =
            std::fabs(static_cast<double>(f.wins) / static_cast<double>(f.starts) - bot->second);
        if (gap >= 0.15) gaps.emplace_back(gap, f.level);
    }
    // Sorting through reverse iterators puts the largest gap first, so the resize drops the
    // smallest ones. Equal gaps are ordered by the higher level number.
    std::sort(gaps.rbegin(), gaps.rend());
    if (gaps.size() > 3) gaps.resize(3);
    auto marked = [&](std::int64_t level) {
        return std::any_of(gaps.begin(), gaps.end(), [&](auto& g) { return g.second == level; });
    };

    std::ostringstream out;
    out << "<h1>Levels</h1>";
    if (levels.empty()) out << "<p>No play data yet.</p>";
    // Win rate per attempt: a bar per level, the bot's rate as a red tick beside it.
    const int barWidth = 18, gap = 6, height = 160;
    const int width = static_cast<int>(levels.size()) * (barWidth + gap) + 40;
    out << "<svg id=\"winrate\" width=\"" << width << "\" height=\"" << height + 30 << "\" role=\"img\" "
        << "aria-label=\"win rate per attempt by level\"><line x1=\"30\" y1=\"" << height << "\" x2=\""
        << width << "\" y2=\"" << height
        << "\" stroke=\"#999\"/><text x=\"0\" y=\"12\" font-size=\"10\">100%</text>"
        << "<text x=\"0\" y=\"" << height << "\" font-size=\"10\">0%</text>";
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& f = levels[i];
        const double rate = f.starts ? static_cast<double>(f.wins) / static_cast<double>(f.starts) : 0.0;
        const int x = 34 + static_cast<int>(i) * (barWidth + gap);
        // Full height is 150 of the 160 pixels, leaving room at the top. SVG's y grows downwards,
        // so a rate of 0.5 gives h = 75 and a bar starting at y = 85.
        const int h = static_cast<int>(std::lround(rate * (height - 10)));
        out << "<rect class=\"bar\" data-level=\"" << f.level << "\" x=\"" << x << "\" y=\"" << height - h
            << "\" width=\"" << barWidth << "\" height=\"" << h << "\"><title>Level " << f.level + 1 << ": "
            << Percent(rate) << "</title></rect>";
        if (auto bot = botWinRates.find(f.level); bot != botWinRates.end()) {
            // Uses the bar's scale, so tick and bar compare directly: 0.4 lands at y = 100. The
            // tick is drawn after the bar to stay visible on top of it, three pixels thick around
            // y and two wider on each side.
            const int y = height - static_cast<int>(std::lround(bot->second * (height - 10)));
            out << "<rect class=\"bot\" x=\"" << x - 2 << "\" y=\"" << y - 1 << "\" width=\"" << barWidth + 4
                << "\" height=\"3\"><title>bot " << Percent(bot->second) << "</title></rect>";
        }
        out << "<text x=\"" << x << "\" y=\"" << height + 14 << "\" font-size=\"10\">" << f.level + 1
            << "</text>";
    }
    out << "</svg><p>Bars: players' wins per attempt; red ticks: the bot's win rate"
        << (botWinRates.empty() ? " (no level report found)" : "")
        << ". Marked rows: where the two disagree most."
        << "</p><table id=\"levels\"><tr><th>Level</th><th>Players</th><th>Starts</th><th>Wins</th>"
        << "<th>Losses by reason</th><th>Win rate per attempt</th><th>Bot win rate</th><th>Attempts per "
           "win</th>"
        << "<th>Moves left on wins</th><th>Boosters</th><th>Continues</th></tr>";
    for (const auto& f : levels) {
        auto bot = botWinRates.find(f.level);
        out << "<tr" << (marked(f.level) ? " class=\"mark\"" : "") << "><td>" << f.level + 1
            << "</td><td class=\"n\">" << f.players << "</td><td class=\"n\">" << f.starts
            << "</td><td class=\"n\">" << f.wins << "</td><td>";
        // Serves twice: it suppresses the comma before the first reason, and if still true after
        // the loop there were no losses to list, so a dash is printed.
        bool first = true;
        for (const auto& [reason, count] : f.lossesByReason) {
            out << (first ? "" : ", ") << EscapeHtml(reason.empty() ? "(none)" : reason) << " " << count;
            first = false;
        }
        if (first) out << "-";
        // A dash stands for a figure that cannot be computed, which keeps "no starts" distinct
        // from a real 0 %. Attempts per win is starts over wins: 30 starts and 12 wins give 2.5.
        out << "</td><td class=\"n\">"
            << (f.starts ? Percent(static_cast<double>(f.wins) / static_cast<double>(f.starts)) : "-")
            << "</td><td class=\"n\">" << (bot != botWinRates.end() ? Percent(bot->second) : "-")
            << "</td><td class=\"n\">"
            << (f.wins ? Fixed(static_cast<double>(f.starts) / static_cast<double>(f.wins)) : "-")
            << "</td><td class=\"n\">" << (f.movesLeftOnWins ? Fixed(*f.movesLeftOnWins) : "-")
            << "</td><td class=\"n\">" << f.boosters << "</td><td class=\"n\">" << f.continues
            << "</td></tr>";
    }
    out << "</table>";
    return Page(frame, "Levels", out.str());
}

std::string PlayersPage(const PageFrame& frame, const std::vector<CohortFigures>& cohorts,
                        std::int64_t droppedByClients) {
    std::ostringstream out;
    out << "<h1>Players</h1>";
    // Starting at 1 keeps the bar height's division valid when there are no installs at all.
    std::int64_t most = 1;
    for (const auto& c : cohorts) most = std::max(most, c.installs);
    const int barWidth = 22, gap = 8, height = 120;
    const int width = static_cast<int>(cohorts.size()) * (barWidth + gap) + 20;
    out << "<svg id=\"installs\" width=\"" << width << "\" height=\"" << height + 20
        << "\" role=\"img\" aria-label=\"installs per day\">";
    for (size_t i = 0; i < cohorts.size(); ++i) {
        const auto& c = cohorts[i];
        // Bars are scaled to the largest cohort, which gets 110 pixels. Multiplying before the
        // integer division keeps the precision: 30 installs against a maximum of 40 give 3300 / 40
        // = 82, whereas 30 / 40 first would give 0.
        const int h = static_cast<int>(c.installs * (height - 10) / most);
        const int x = 10 + static_cast<int>(i) * (barWidth + gap);
        out << "<rect class=\"bar\" x=\"" << x << "\" y=\"" << height - h << "\" width=\"" << barWidth
            << "\" height=\"" << h << "\"><title>" << Day(c.day) << ": " << c.installs << "</title></rect>";
    }
    out << "</svg><table id=\"cohorts\"><tr><th>Install day (UTC)</th><th>Installs</th><th>Back on day 1</th>"
        << "<th>Back on day 7</th></tr>";
    for (const auto& c : cohorts) {
        // The percentage is relative to the row's own installs, not to the largest cohort: 12
        // returning out of 30 reads "12 (40 %)".
        auto share = [&](std::int64_t n) {
            return std::to_string(n) + " (" +
                   Percent(static_cast<double>(n) / static_cast<double>(c.installs)) + ")";
        };
        out << "<tr><td>" << Day(c.day) << "</td><td class=\"n\">" << c.installs << "</td><td class=\"n\">"
            << share(c.returnedDay1) << "</td><td class=\"n\">" << share(c.returnedDay7) << "</td></tr>";
    }
    out << "</table><p>Events dropped by full queues on devices: " << droppedByClients << ".</p>";
    return Page(frame, "Players", out.str());
}

}  // namespace Studio
