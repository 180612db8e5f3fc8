#pragma once
// The frame-rate sampler: one list of samples, about two a second of game time, while a
// measurement runs; shared by the battle, the start-up test and the trigger zones.
#include <optional>
#include <vector>

namespace qel {

class FPSDisplay {
public:
    struct Figures {
        int perc1 = 0;  // third-lowest sample, 0 with 3 samples or fewer
        int perc5 = 0;  // sixth-lowest sample, 0 with 6 samples or fewer
        int avg = 0;    // rounded-up mean, 0 without samples
    };

    static void StartWriteFPS();
    // Ends the measurement; the samples stay, so asking again gives the same figures.
    static Figures GetFPS();
    // The rounded-up mean so far, or -1 without samples.
    static int GetCurrentAverageFPS();
    static int LastFPS();
    static void setLastFPS(int fps);

    // Test seam: the sample list as it is now (none before the first measurement).
    static const std::optional<std::vector<int>>& samples();
    static void SetSamplesForTest(std::vector<int> samples);

private:
    static void Step();
    static int Mean(const std::vector<int>& samples);
};

}  // namespace qel
