/*
 * Turns match results into the printed report: a header, one row with a second line per level, and
 * a closing soak summary. Each level's results are summed once and then divided into rates, with
 * medians taken from the per-match lists. The soak totals are added up across levels by the
 * caller's repeated calls, and matches with something to report also get a line on stderr, apart
 * from the table on stdout.
 */
#include "tools/ai_match/match_table.h"

#include <algorithm>
#include <cstdio>

namespace tools {

namespace {

// Takes its list by value because sorting reorders it.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the two middle values: 1, 3, 4, 9 gives (3 + 4) / 2 = 3.5, while 1,
    // 3, 9 gives 3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Percent(int part, int whole) {
    // A whole of zero gives 0 rather than a division by zero, as when the computer has scored no
    // goals.
    return whole ? 100.0 * part / whole : 0.0;
}

} // namespace

void PrintTableHeader() {
    std::printf("level  matches  bot wins  undecided  median goals  median time  cpu goals "
                "after an aimed shot  cpu catches per match  rocked  aimed shots  own goals  "
                "cpu shot speed  cpu hold time  still ball per match\n");
}

void PrintLevel(int level, const std::vector<Result>& results) {
    int wins = 0, undecided = 0, redGoals = 0, aimedGoals = 0;
    int catches = 0, rocks = 0, aimedShots = 0, randomShots = 0, ownGoals = 0;
    double shotSpeeds = 0, holdSeconds = 0, deadSeconds = 0, byEndWalls = 0, bySideBoards = 0;
    std::vector<double> blue, red, seconds;
    for (const Result& r : results) {
        // An undecided match is no win, even with blue ahead, yet it stays in the total: 6 wins
        // and 2 undecided out of 10 print as 60%.
        wins += r.over && r.blue > r.red;
        undecided += !r.over;
        redGoals += r.red;
        aimedGoals += r.redAimedGoals;
        catches += r.redCatches;
        rocks += r.redRocks;
        aimedShots += r.redAimedShots;
        randomShots += r.redRandomShots;
        ownGoals += r.ownGoals;
        shotSpeeds += r.redShotSpeeds;
        holdSeconds += r.redHoldSeconds;
        deadSeconds += r.deadSeconds;
        byEndWalls += r.deadByEndWalls;
        bySideBoards += r.deadBySideBoards;
        blue.push_back(r.blue);
        red.push_back(r.red);
        seconds.push_back(r.seconds);
    }
    const int n = static_cast<int>(results.size());
    // Own goals are a share of both sides' goals, so blue's are added to red's here.
    int goals = redGoals;
    for (const double b : blue) {
        goals += static_cast<int>(b);
    }
    const int shots = aimedShots + randomShots;
    std::printf("%5d  %7d  %7.0f%%  %9d  %8.1f:%-6.1f  %9.0f s  %9.0f%%  %12.1f  %8.0f%%  %7.0f%%  "
                "%7.1f%%  %6.2f m/s  %6.2f s  %6.1f s\n",
                level, n, Percent(wins, n), undecided, Median(blue), Median(red), Median(seconds),
                Percent(aimedGoals, redGoals), n ? double(catches) / n : 0.0,
                Percent(rocks, catches), Percent(aimedShots, shots), Percent(ownGoals, goals),
                shots ? shotSpeeds / shots : 0.0, catches ? holdSeconds / catches : 0.0,
                n ? deadSeconds / n : 0.0);
    const auto perMatch = [n](double seconds) {
        return n ? seconds / n : 0.0;
    };
    // What is left after the walls and boards counts as elsewhere: 12 s still, 5 by the walls and
    // 4 by the boards leaves 3 s, or 0.30 s a match over 10 matches. The floor at zero keeps
    // rounding in the sums from printing a negative time.
    std::printf("       still ball by the end walls %.2f s, by the side boards %.2f s, elsewhere "
                "%.2f s per match\n",
                perMatch(byEndWalls), perMatch(bySideBoards),
                perMatch(std::max(0.0, deadSeconds - byEndWalls - bySideBoards)));
}

void AddToSoak(int level, const std::vector<Result>& results, Soak& soak) {
    for (const Result& r : results) {
        ++soak.matches;
        soak.seconds += r.seconds;
        soak.errors += r.errors;
        soak.warnings += r.warnings;
        soak.throwInsAfterOut += r.throwInsAfterOut;
        soak.nonFiniteFrames += r.nonFiniteFrames;
        soak.undecided += !r.over;
        // The seed is printed so that the match can be found and played again.
        if (r.errors || r.warnings || r.throwInsAfterOut || r.nonFiniteFrames || !r.over) {
            std::fprintf(stderr,
                         "level %d seed %llu: %d errors, %d warnings, %d throw-ins after the "
                         "ball left, %d non-finite frames%s\n",
                         level, static_cast<unsigned long long>(r.seed), r.errors, r.warnings,
                         r.throwInsAfterOut, r.nonFiniteFrames, r.over ? "" : ", undecided");
        }
    }
}

void PrintSoak(const Soak& soak) {
    std::printf("soak: %d matches, %.1f simulated hours: %d errors, %d warnings, %d throw-ins "
                "after the ball left, %d non-finite frames, %d undecided\n",
                soak.matches, soak.seconds / 3600, soak.errors, soak.warnings,
                soak.throwInsAfterOut, soak.nonFiniteFrames, soak.undecided);
}

} // namespace tools
