/*
 * Times fifty load-and-save trips of a settings block against bare zlib inflation and deflation of
 * the same block, so the ratio shows what the settings code costs on top of the compression. With
 * the registered limit of 2, the trips may take at most twice the zlib time.
 */
#include <zlib.h>

#include "bench/support/bench.h"
#include "tests/settings/settings_service.h"

namespace {

constexpr LONG kFeatureCount = 200;
constexpr int kTripsPerRound = 50;

double MeasureRoundTrip() {
    TestSettings settings;
    PrivateDevmode block = {};
    // Through a load first, so that the program and the user are already what each trip makes them.
    standin::Require(settings.SetEveryKey(kFeatureCount).Save(block) && settings.Load(block) && settings.Save(block),
                     "preparing the block");

    const auto throughSettings = [&] {
        for (int trip = 0; trip < kTripsPerRound; ++trip)
            standin::Require(settings.Load(block) && settings.Save(block), "the round trip");
    };
    const auto throughZlib = [&] {
        Bytes payload(block.Blob.PlainSize);
        SettingsBlob blob;
        for (int trip = 0; trip < kTripsPerRound; ++trip) {
            // zlib reads each length as the room available and overwrites it with the size
            // produced, so both are set again on every trip.
            uLongf plainSize = block.Blob.PlainSize;
            uLongf packedSize = sizeof blob.Stream;
            standin::Require(
                uncompress(payload.data(), &plainSize, block.Blob.Stream, block.Blob.CompressedSize) == Z_OK &&
                    compress2(blob.Stream, &packedSize, payload.data(), plainSize, Z_BEST_COMPRESSION) == Z_OK,
                "zlib");
        }
    };
    return MedianRatio(throughSettings, throughZlib);
}

const Benchmark devmodeRoundTrip("devmode-round-trip", 2, MeasureRoundTrip);

}  // namespace
