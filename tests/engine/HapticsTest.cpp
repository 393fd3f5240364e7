// Haptic patterns and their way to a back end: limits, recording order, the device mapping, and
// the scene's service.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/haptics/Haptics.h"

using namespace engine;

// Checks the path of a haptic pattern from its creation to a device. Pattern values are clamped
// when the pattern is built, Haptics counts each play and passes it to whichever back end is set,
// and the back end either records the pattern or turns it into a pulse for a HapticDevice.
// Recording and fake device stand in for hardware, so results are read back from them through
// references kept after ownership has moved on. The last test reaches the same front through a
// service found in a World.
TEST(Haptics, ConstantPatternsKeepTheirValuesWithinRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float amplitude, frequency, duration;
        float wantAmplitude, wantFrequency, wantDuration;
    };
    // Amplitude and frequency are clamped to 0..1, while duration has only a lower bound of 0, so
    // an infinite one passes through. NaN becomes 0 in all three.
    const std::vector<Case> cases = {
        {0.2f, 0.1f, 1.0f / 60, 0.2f, 0.1f, 1.0f / 60},  // in range: kept as given
        {1.1f, -0.8f, 0.5f, 1.0f, 0.0f, 0.5f},           // the merge ramp's last pulse
        {-0.5f, 3.0f, -2.0f, 0.0f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f},  // the bounds themselves
        {nan, nan, nan, 0.0f, 0.0f, 0.0f},
        {inf, -inf, inf, 1.0f, 0.0f, inf},
    };
    for (const Case& c : cases) {
        const HapticPattern p = HapticPattern::Constant(c.amplitude, c.frequency, c.duration);
        const std::string given = std::to_string(c.amplitude) + ", " + std::to_string(c.frequency) +
                                  ", " + std::to_string(c.duration);
        EXPECT_EQ(p.kind(), HapticPattern::Kind::Constant) << given;
        // Exact comparison is intended: clamping must return in-range values unchanged, and a NaN
        // that slipped through would equal nothing and fail here.
        EXPECT_EQ(p.amplitude(), c.wantAmplitude) << given;
        EXPECT_EQ(p.frequency(), c.wantFrequency) << given;
        EXPECT_EQ(p.duration(), c.wantDuration) << given;
    }
}

TEST(Haptics, TheRecordingKeepsPatternsInOrderAndTheFrontCountsThem) {
    Haptics haptics;
    haptics.play(HapticPattern::LightImpact());  // no back end yet: counted, played nowhere
    // Haptics takes ownership, so this reference is good only while that back end stays set.
    auto& record = haptics.setBackend(std::make_unique<RecordingHapticsBackend>());
    const std::vector<HapticPattern> played = {
        HapticPattern::MediumImpact(), HapticPattern::Constant(0.2f, 0.1f, 0.1f),
        HapticPattern::LightImpact(), HapticPattern::Constant(0.3f, 0.0f, 0.1f)};
    for (const HapticPattern& p : played) haptics.play(p);

    EXPECT_EQ(std::vector<HapticPattern>(record.patterns().begin(), record.patterns().end()),
              played);
    EXPECT_EQ(record.recordedCount(), 4u);
    // One play before the back end was set plus four after it gives 5, against 4 recorded.
    EXPECT_EQ(haptics.playedCount(), 5u);
}

TEST(Haptics, ALimitedRecordingKeepsTheNewestAndCountsAll) {
    // With room for 2, playing 0.1, 0.2, 0.3 and 0.4 leaves 0.3 at index 0 and 0.4 at index 1,
    // oldest first.
    RecordingHapticsBackend record(2);
    for (int i = 1; i <= 4; ++i) record.play(HapticPattern::Constant(0.1f * i, 0, 0));
    ASSERT_EQ(record.patterns().size(), 2u);
    EXPECT_FLOAT_EQ(record.patterns()[0].amplitude(), 0.3f);
    EXPECT_FLOAT_EQ(record.patterns()[1].amplitude(), 0.4f);
    EXPECT_EQ(record.recordedCount(), 4u);
}

namespace {

// Keeps every pulse it is sent, even when it reports itself unavailable, so the check on
// availability must come from the caller.
class FakeDevice : public HapticDevice {
public:
    explicit FakeDevice(bool present) : present_(present) {}
    bool available() const override { return present_; }
    void vibrate(const HapticPulse& pulse) override { pulses.push_back(pulse); }
    std::vector<HapticPulse> pulses;

private:
    bool present_;
};

}  // namespace

TEST(Haptics, TheDeviceBackEndSendsOnlyWhatCanBeFelt) {
    auto device = std::make_unique<FakeDevice>(true);
    // Taken before the move below empties the pointer; the device itself stays at the same
    // address, owned by the back end.
    FakeDevice& fake = *device;
    DeviceHapticsBackend backend(std::move(device));
    backend.play(HapticPattern::Constant(0.0f, 0.5f, 1.0f));  // no strength
    backend.play(HapticPattern::Constant(0.5f, 0.5f, 0.0f));  // no length
    backend.play(HapticPattern::Constant(0.7f, 0.25f, 0.5f));
    backend.play(HapticPattern::Constant(1.0f, 0.0f, 1e9f));  // held no longer than a pulse may
    backend.play(HapticPattern::LightImpact());
    backend.play(HapticPattern::MediumImpact());

    // Six plays less the two that cannot be felt leave four pulses, in playing order.
    ASSERT_EQ(fake.pulses.size(), 4u);
    // A pulse puts its length before the frequency, so the last two values swap places compared
    // with Constant.
    EXPECT_EQ(fake.pulses[0], (HapticPulse{0.7f, 0.5f, 0.25f}));
    EXPECT_GT(fake.pulses[1].seconds, 0.5f);
    EXPECT_LE(fake.pulses[1].seconds, 5.0f);
    const HapticPulse light = fake.pulses[2], medium = fake.pulses[3];
    EXPECT_GT(light.strength, 0.0f);
    EXPECT_GT(medium.strength, light.strength) << "a medium impact is the firmer one";
    EXPECT_GT(light.seconds, 0.0f);
}

TEST(Haptics, TheDeviceBackEndSendsNothingWithoutADevice) {
    auto device = std::make_unique<FakeDevice>(false);
    FakeDevice& fake = *device;
    DeviceHapticsBackend backend(std::move(device));
    backend.play(HapticPattern::MediumImpact());
    backend.play(HapticPattern::Constant(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(fake.pulses.empty());
}

TEST(Haptics, BehavioursReachTheScenesHapticsThroughItsService) {
    World world;
    EXPECT_EQ(HapticsService::find(world), nullptr);
    GameObject& services = world.CreateObject("Services");
    services.AddComponent<HapticsService>();
    services.SetActive(false);  // found hidden or not
    HapticsService* service = HapticsService::find(world);
    ASSERT_NE(service, nullptr);
    auto& record = service->haptics().setBackend(std::make_unique<RecordingHapticsBackend>());
    // Looks the service up afresh, as a behaviour would, and must land on the same Haptics that
    // holds the recording.
    HapticsService::find(world)->haptics().play(HapticPattern::MediumImpact());
    EXPECT_EQ(record.patterns().size(), 1u);
    EXPECT_EQ(service->haptics().playedCount(), 1u);
}
