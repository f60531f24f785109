#include "app/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double kZ = 1.96;  // 95 %
// How far right a letter of a scene name runs under the plot: 10 px DejaVu
// Sans, about 0.62 em a letter, turned 40 degrees.
constexpr double kNameRun = 10 * 0.62 * 0.766;

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Reads only the source text, so the ampersand of an entity just added is not escaped again.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void WriteFile(const std::string& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so the check below also catches a write that fails late, such as
    // on a full disk, besides a failed open.
    out.close();
    if (!out)
        throw std::runtime_error(file + ": cannot be written");
}

} // namespace

double BalanceTable::Row::WinRate() const { return matches > 0 ? static_cast<double>(wins) / matches : 0.0; }

// Lower end of the Wilson score interval, which stays useful for few matches and extreme rates: 50
// wins of 100 give 0.404 to 0.596, and 10 of 10 give 0.722 to 1, where the plain normal interval
// would shrink to a point.
double BalanceTable::Row::WinRateLow() const
{
    if (matches == 0)
        return 0.0;
    const double n = matches, p = WinRate(), z2 = kZ * kZ;
    return std::max(0.0, ((p + z2 / (2 * n)) - kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n))) / (1 + z2 / n));
}

double BalanceTable::Row::WinRateHigh() const
{
    if (matches == 0)
        return 0.0;
    const double n = matches, p = WinRate(), z2 = kZ * kZ;
    return std::min(1.0, ((p + z2 / (2 * n)) + kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n))) / (1 + z2 / n));
}

void BalanceTable::Add(const Match& match)
{
    Sums& s = levels_[match.level];
    s.scene = match.scene;
    ++s.matches;
    s.seconds += match.seconds;
    if (!match.finished) {
        ++s.unfinished;
        return;
    }
    if (match.goalsFor > match.goalsAgainst)
        ++s.wins;
    else if (match.goalsFor == match.goalsAgainst)
        ++s.draws;
    else
        ++s.losses;
    s.goalsFor += match.goalsFor;
    s.goalsAgainst += match.goalsAgainst;
    s.coins += match.coins;
}

BalanceTable::Row BalanceTable::Sums::Mean(int level) const
{
    Row row{level, scene, matches, wins, draws, losses, unfinished};
    // Goals and coins have their own divisor: with 10 matches, 2 of them unfinished, 16 goals make
    // a mean of 2, while the seconds are divided by 10.
    const int finished = matches - unfinished;
    if (finished > 0) {
        row.goalsFor = goalsFor / finished;
        row.goalsAgainst = goalsAgainst / finished;
        row.coins = coins / finished;
    }
    row.seconds = matches > 0 ? seconds / matches : 0.0;
    return row;
}

std::vector<BalanceTable::Row> BalanceTable::Rows() const
{
    std::vector<Row> rows;
    // The total is built from sums, not from the levels' means, so larger levels weigh more: 10
    // finished matches at 2 goals and 30 at 4 average 3.5, not 3.
    Sums all;
    for (const auto& [level, s] : levels_) {
        rows.push_back(s.Mean(level));
        all.matches += s.matches;
        all.wins += s.wins;
        all.draws += s.draws;
        all.losses += s.losses;
        all.unfinished += s.unfinished;
        all.goalsFor += s.goalsFor;
        all.goalsAgainst += s.goalsAgainst;
        all.coins += s.coins;
        all.seconds += s.seconds;
    }
    rows.push_back(all.Mean(0));
    return rows;
}

void BalanceTable::Print(std::ostream& out) const
{
    const std::vector<Row> rows = Rows();
    // The scene column as wide as the longest name: the columns after it stay in line.
    int scene = 16;
    for (const Row& r : rows)
        scene = std::max(scene, static_cast<int>(r.scene.size()));
    std::string line(256 + static_cast<std::size_t>(scene), '\0');
    std::snprintf(line.data(), line.size(), "%-6s %-*s %7s %5s %5s %6s %10s %6s %9s %13s %7s %8s\n", "level", scene,
                  "scene", "matches", "wins", "draws", "losses", "unfinished", "win %", "goals for", "goals against",
                  "coins", "s/match");
    out << line.c_str();
    for (const Row& r : rows) {
        std::snprintf(line.data(), line.size(), "%-6s %-*s %7d %5d %5d %6d %10d %6.1f %9.2f %13.2f %7.1f %8.3f\n",
                      r.level > 0 ? std::to_string(r.level).c_str() : "all", scene, r.scene.c_str(), r.matches, r.wins,
                      r.draws, r.losses, r.unfinished, 100.0 * r.WinRate(), r.goalsFor, r.goalsAgainst, r.coins,
                      r.seconds);
        out << line.c_str();
    }
}

void BalanceTable::WriteCsv(const std::string& file) const
{
    std::ostringstream out;
    out << "level,scene,matches,wins,draws,losses,unfinished,win_rate,goals_for,goals_against,coins,seconds\n";
    for (const Row& r : Rows())
        out << (r.level > 0 ? std::to_string(r.level) : "all") << ',' << r.scene << ',' << r.matches << ','
            << r.wins << ',' << r.draws << ',' << r.losses << ',' << r.unfinished << ',' << Fixed(r.WinRate(), 3)
            << ',' << Fixed(r.goalsFor, 3) << ',' << Fixed(r.goalsAgainst, 3) << ',' << Fixed(r.coins, 2) << ','
            << Fixed(r.seconds, 4) << '\n';
    WriteFile(file, out.str());
}

// Stacked bars of wins, draws and losses per level, the win share marked
// with its 95 % interval, so that a break in the difficulty curve stands out
// from the noise.
void BalanceTable::WriteSvg(const std::string& file, int matchesPerLevel) const
{
    std::vector<Row> rows = Rows();
    rows.pop_back();
    const int count = static_cast<int>(rows.size());
    const double left = 64, top = 64, plotHeight = 260, bottom = 124;
    const double slot = 56;
    // The scene names run down to the right from their bars, at 40 degrees:
    // the margin makes room for the last one.
    const double lastName = count > 0 ? kNameRun * static_cast<double>(rows.back().scene.size()) : 0.0;
    const double right = std::max(24.0, lastName - slot / 2 + 8);
    const double width = std::max(560.0, left + right + slot * count);
    const double height = top + plotHeight + bottom;
    const double plotWidth = width - left - right;
    const double step = count > 0 ? plotWidth / count : plotWidth;
    auto y = [&](double share) { return top + plotHeight * (1.0 - share); };

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\" font-family=\"DejaVu Sans, sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << "<text x=\"" << left << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Win rate by level</text>\n"
        << "<text x=\"" << left << "\" y=\"44\" font-size=\"12\" fill=\"#444\">" << matchesPerLevel
        << " matches per level, the autopilot against the bot; whiskers: 95 % interval</text>\n";
    for (int percent = 0; percent <= 100; percent += 25) {
        const double gy = y(percent / 100.0);
        svg << "<line x1=\"" << left << "\" y1=\"" << gy << "\" x2=\"" << left + plotWidth << "\" y2=\"" << gy
            << (percent == 50 ? "\" stroke=\"#999\" stroke-dasharray=\"6 4\"/>\n" : "\" stroke=\"#ddd\"/>\n")
            << "<text x=\"" << left - 8 << "\" y=\"" << gy + 4 << "\" font-size=\"11\" text-anchor=\"end\">"
            << percent << " %</text>\n";
    }
    for (int i = 0; i < count; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        const double n = std::max(r.matches, 1);
        const double x = left + step * i + step * 0.2, w = step * 0.6, mid = x + w / 2;
        double base = 0.0;
        const std::pair<int, const char*> parts[] = {{r.wins, "#2e8b57"}, {r.draws, "#b8b8b8"}, {r.losses, "#d9534f"}};
        const char* classes[] = {"win", "draw", "loss"};
        for (std::size_t k = 0; k < 3; ++k) {
            const double share = parts[k].first / n;
            svg << "<rect class=\"" << classes[k] << "\" x=\"" << x << "\" y=\"" << y(base + share) << "\" width=\""
                << w << "\" height=\"" << plotHeight * share << "\" fill=\"" << parts[k].second << "\"/>\n";
            base += share;
        }
        const double low = y(r.WinRateLow()), high = y(r.WinRateHigh());
        svg << "<path d=\"M" << mid << ' ' << low << "V" << high << "M" << mid - 6 << ' ' << low << "h12M" << mid - 6
            << ' ' << high << "h12\" stroke=\"#000\" stroke-width=\"1.5\" fill=\"none\"/>\n"
            << "<text x=\"" << mid << "\" y=\"" << top + plotHeight + 18 << "\" font-size=\"13\" text-anchor=\"middle\">"
            << r.level << "</text>\n"
            << "<text x=\"" << mid << "\" y=\"" << top + plotHeight + 33
            << "\" font-size=\"11\" font-weight=\"bold\" fill=\"#2e8b57\" text-anchor=\"middle\">"
            << std::lround(100 * r.WinRate()) << " %</text>\n"
            << "<text transform=\"translate(" << mid - 2 << ' ' << top + plotHeight + 44
            << ") rotate(40)\" font-size=\"10\" fill=\"#444\">" << Escaped(r.scene) << "</text>\n";
    }
    svg << "<text x=\"" << left - 8 << "\" y=\"" << top + plotHeight + 18
        << "\" font-size=\"11\" text-anchor=\"end\" fill=\"#444\">level</text>\n"
        << "<text x=\"" << left - 8 << "\" y=\"" << top + plotHeight + 33
        << "\" font-size=\"11\" text-anchor=\"end\" fill=\"#2e8b57\">won</text>\n";
    const std::pair<const char*, const char*> legend[] = {{"win", "#2e8b57"}, {"draw", "#b8b8b8"}, {"loss", "#d9534f"}};
    double lx = width - right - 190;
    for (const auto& [name, colour] : legend) {
        svg << "<rect x=\"" << lx << "\" y=\"14\" width=\"12\" height=\"12\" fill=\"" << colour << "\"/>"
            << "<text x=\"" << lx + 16 << "\" y=\"24\" font-size=\"12\">" << name << "</text>\n";
        lx += 62;
    }
    svg << "</svg>\n";
    WriteFile(file, svg.str());
}
