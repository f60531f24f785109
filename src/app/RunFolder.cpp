#include "app/RunFolder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMatchesHeader = "level,match,scene,finished,goals_for,goals_against,coins,seconds";

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error(file.string() + ": cannot be written");
}

std::string MatchesCsv(const std::vector<RunFolder::Played>& matches)
{
    std::ostringstream out;
    out << kMatchesHeader << '\n';
    for (const RunFolder::Played& p : matches) {
        const BalanceTable::Match& m = p.match;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.6f", m.seconds);
        out << m.level << ',' << p.index << ',' << m.scene << ',' << (m.finished ? 1 : 0) << ',' << m.goalsFor << ','
            << m.goalsAgainst << ',' << m.coins << ',' << seconds << '\n';
    }
    return out.str();
}

RunFolder::Played ParseMatch(const std::string& text, const std::string& where)
{
    std::vector<std::string> cells{""};
    for (const char c : text) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back().push_back(c);
    }
    RunFolder::Played p;
    BalanceTable::Match& m = p.match;
    try {
        if (cells.size() != 8)
            throw std::invalid_argument("cells");
        std::size_t used = 0;
        auto integer = [&](const std::string& cell) {
            const int value = std::stoi(cell, &used);
            if (used != cell.size())
                throw std::invalid_argument(cell);
            return value;
        };
        m.level = integer(cells[0]);
        p.index = integer(cells[1]);
        m.scene = cells[2];
        m.finished = integer(cells[3]) != 0;
        m.goalsFor = integer(cells[4]);
        m.goalsAgainst = integer(cells[5]);
        m.coins = integer(cells[6]);
        m.seconds = std::stod(cells[7]);
    } catch (const std::logic_error&) {
        throw std::runtime_error(where + ": expected " + kMatchesHeader + ", got \"" + text + "\"");
    }
    return p;
}

} // namespace

namespace RunFolder {

void Write(const fs::path& dir, Contents contents, std::ostream& out)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        throw std::runtime_error(dir.string() + ": cannot create the output folder: " + ec.message());
    // In the run's order, whoever played them: the table is then the same
    // however the matches were shared out.
    std::sort(contents.matches.begin(), contents.matches.end(), [](const Played& a, const Played& b) {
        return std::tie(a.match.level, a.index) < std::tie(b.match.level, b.index);
    });
    BalanceTable table;
    for (const Played& p : contents.matches)
        table.Add(p.match);
    table.Print(out);
    table.WriteCsv((dir / "balance.csv").string());
    table.WriteSvg((dir / "win-rate.svg").string(), contents.plan.perLevel);
    WriteText(dir / "matches.csv", MatchesCsv(contents.matches));
    WriteText(dir / "run.json", contents.plan.ToJson());
}

Contents Read(const fs::path& dir)
{
    Contents contents;
    const fs::path planFile = dir / "run.json";
    contents.plan = SimulationPlan::FromJson(ReadText(planFile), planFile.string());
    const fs::path matchesFile = dir / "matches.csv";
    std::istringstream in(ReadText(matchesFile));
    std::string text;
    if (!std::getline(in, text) || text != kMatchesHeader)
        throw std::runtime_error(matchesFile.string() + ":1: expected the header " + kMatchesHeader);
    for (int row = 2; std::getline(in, text); ++row)
        contents.matches.push_back(ParseMatch(text, matchesFile.string() + ":" + std::to_string(row)));
    return contents;
}

} // namespace RunFolder
