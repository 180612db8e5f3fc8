// The save codec against plain nlohmann-json on the same ~50 kB save-like record.
//
// Each benchmark times both sides in the same iterations and reports, per iteration:
//   codec_us     our full path (Serialize = record -> tree -> text; Deserialize = text -> tree -> record)
//   tree_us      our text half only (Print of the tree; Parse of the text)
//   nlohmann_us  nlohmann on the same tree (dump, ASCII-only) or the same text (parse)
//   ratio        tree_us / nlohmann_us: like for like, above 1 means slower than nlohmann
//   full_ratio   codec_us / nlohmann_us
//   bytes        size of the text
#include "core/serialization/EasySerializer.h"

#include <benchmark/benchmark.h>
#include <boost/describe.hpp>

#include <chrono>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel::codec_bench {

// The macro defines the enum and its description together, so a new rarity needs adding only here.
// The values run from 0 to 3, and MakeRecord's cast of g % 4 relies on that to stay within them.
BOOST_DEFINE_ENUM_CLASS(Rarity, Common, Rare, Epic, Legendary)

struct Item {
    std::string id;
    int count = 0;
    float weight = 0;
    Rarity rarity = Rarity::Common;
};
// Code that walks the Boost description sees only the members named here, so a field added to the
// struct has to be added to this list as well. The same holds for the two structs below.
BOOST_DESCRIBE_STRUCT(Item, (), (id, count, weight, rarity))

struct Fighter {
    std::string name;
    int level = 1;
    double xp = 0;
    std::vector<Item> gear;
    std::map<std::string, int> stats;
    std::vector<int> skills;
};
BOOST_DESCRIBE_STRUCT(Fighter, (), (name, level, xp, gear, stats, skills))

struct SaveRecord {
    std::string player;
    long long gold = 0;
    std::vector<Fighter> squad;
    std::unordered_map<int, std::string> unlocked;
    std::map<std::string, std::string> flags;
    std::vector<std::string> journal;
};
BOOST_DESCRIBE_STRUCT(SaveRecord, (), (player, gold, squad, unlocked, flags, journal))

SaveRecord MakeRecord() {
    SaveRecord r;
    // The two escaped bytes are one accented letter in UTF-8, so the text sides have a non-ASCII
    // character to handle. The hex escape ends after 89 because the l that follows is not a hex
    // digit.
    r.player = "Commander \xc3\x89lise";
    // This is above 4,294,967,295, so it doesn't fit in 32 bits and exercises the 64-bit integer
    // path.
    r.gold = 9876543210LL;
    for (int f = 0; f < 80; ++f) {
        Fighter x;
        x.name = "Fighter " + std::to_string(f);
        x.level = f % 30;
        x.xp = f * 1234.56;
        // Ids are unique across fighters because g stays below 10: fighter 3's third item (g = 2)
        // is item_32, with count 3, weight 0.5 and rarity Epic.
        for (int g = 0; g < 4; ++g)
            x.gear.push_back({"item_" + std::to_string(f * 10 + g), g + 1, 0.1f * static_cast<float>(g + f),
                              static_cast<Rarity>(g % 4)});
        x.stats = {{"attack", f + 3}, {"defence", f * 2}, {"speed", 10 - f % 5}, {"luck", f % 7}};
        for (int s = 0; s < 6; ++s) x.skills.push_back(f * 100 + s);
        r.squad.push_back(std::move(x));
    }
    for (int i = 0; i < 400; ++i) r.unlocked[i] = "level_" + std::to_string(i);
    // Even flags hold text with quotes inside, which must be escaped on writing and unescaped on
    // reading. Odd ones hold the string true, not a boolean.
    for (int i = 0; i < 150; ++i) r.flags["flag_" + std::to_string(i)] = i % 2 ? "true" : "{\"seen\":3}";
    for (int i = 0; i < 120; ++i) r.journal.push_back("Day " + std::to_string(i) + ": the squad held the line.\n");
    return r;
}

using Clock = std::chrono::steady_clock;

double Nanos(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::nano>(b - a).count();
}

// The times arrive as nanoseconds summed over the whole run: 50,000,000 over 1,000 iterations is
// reported as 50 us. The ratios divide the sums directly, since the iteration count cancels out.
void Report(benchmark::State& state, double codec, double tree, double other, std::size_t bytes) {
    auto n = static_cast<double>(state.iterations());
    state.counters["codec_us"] = codec / n / 1e3;
    state.counters["tree_us"] = tree / n / 1e3;
    state.counters["nlohmann_us"] = other / n / 1e3;
    state.counters["ratio"] = tree / other;
    state.counters["full_ratio"] = codec / other;
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_CodecWriteVsNlohmannDump(benchmark::State& state) {
    const SaveRecord record = MakeRecord();
    // Built once, outside the loop, so Print and dump get identical input and neither is charged
    // for building it. Serialize starts from the record and does pay for its tree.
    const nlohmann::json tree = json::ToTree(record);
    double codec = 0, print = 0, other = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each clock reading ends one interval and starts the next. The DoNotOptimize calls and
        // the destruction of the results come after the last reading, so they count in the
        // benchmark's own time column but not in the counters.
        auto t0 = Clock::now();
        std::string a = EasySerializer::Serialize(record);
        auto t1 = Clock::now();
        std::string b = json::Print(tree);
        auto t2 = Clock::now();
        // An indent of -1 gives compact output without line breaks.
        std::string c = tree.dump(-1, ' ', true);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
        codec += Nanos(t0, t1);
        print += Nanos(t1, t2);
        other += Nanos(t2, t3);
        bytes = a.size();
    }
    Report(state, codec, print, other, bytes);
}
BENCHMARK(BM_CodecWriteVsNlohmannDump)->Unit(benchmark::kMicrosecond);

void BM_CodecReadVsNlohmannParse(benchmark::State& state) {
    // All three readers get this one text, so the codec's own output must be JSON that nlohmann
    // can parse too.
    const std::string text = EasySerializer::Serialize(MakeRecord());
    double codec = 0, parse = 0, other = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        SaveRecord r = EasyDeserializer::Deserialize<SaveRecord>(text);
        auto t1 = Clock::now();
        nlohmann::json a = json::Parse(text);
        auto t2 = Clock::now();
        nlohmann::json b = nlohmann::json::parse(text);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        codec += Nanos(t0, t1);
        parse += Nanos(t1, t2);
        other += Nanos(t2, t3);
    }
    Report(state, codec, parse, other, text.size());
}
BENCHMARK(BM_CodecReadVsNlohmannParse)->Unit(benchmark::kMicrosecond);

}  // namespace qel::codec_bench
