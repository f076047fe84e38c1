// The dashboard's pages, rendered on the server as HTML with inline SVG charts and no script.
// Every text that came from a client passes through EscapeHtml.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "apps/stackfold-studio/Records.h"

namespace Studio {

std::string EscapeHtml(const std::string& text);
// A query-string value, percent-encoded.
std::string EscapeUrl(const std::string& text);

// The bot's win rate per level (0..1) from the level report, if there is one; empty otherwise.
std::map<std::int64_t, double> LoadBotWinRates(const std::filesystem::path& report);

struct PageFrame {
    std::int64_t databaseBytes = 0;
    std::string database;  // "SQLite" or "PostgreSQL"
    int retentionDays = 0;
};

std::string LoginPage(const std::string& error);
std::string LogsPage(const PageFrame& frame, const LogFilter& filter, const std::vector<StoredLog>& logs,
                     std::int64_t total, const std::vector<std::string>& types,
                     const std::map<std::string, std::string>& gameNames);
std::string LevelsPage(const PageFrame& frame, const std::vector<LevelFigures>& levels,
                       const std::map<std::int64_t, double>& botWinRates);
std::string PlayersPage(const PageFrame& frame, const std::vector<CohortFigures>& cohorts,
                        std::int64_t droppedByClients);

}  // namespace Studio
