#pragma once

#include "ClashDetection.h"
#include "ClashHatching.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

// The view of the multi-track page: the spectra of one relay group's tracks (and, on request,
// the main plug-in's own) on one display-scale plot, orange bands where two relay tracks are
// loud at once, chips or callout labels that name the curves and hide or show them on a click,
// and a read-out of every curve's level under the mouse.
//
// Passive: on every tick the editor clears `tracks`, writes the public settings and adds one
// track per curve with addTrack(). The overlay keeps only the hidden keys (so a hidden track
// stays hidden across those reloads) and the callout smoothing. The whole layout is worked out
// in paint(), which also records the hit zones that mouseDown() tests. Message thread only.
class MultiTrackOverlay : public juce::Component
{
public:
    static constexpr int kMaxBins = 2048;
    static constexpr size_t kReservedTracks = 9; // the main curve and a full group of eight relays

    struct TrackData
    {
        juce::String name;          // "Main", the relay's track name, or "Track " and its position
        juce::String key;           // identity for hiding: "main", "relay:" + writer id, or the name
        float spectrum[kMaxBins]{}; // linear magnitudes, bin k at k x sampleRate / 4096 Hz
        int numBins = kMaxBins;
        double sampleRate = 0.0;
        juce::Colour colour;
        bool visible = true; // false while `key` is hidden
        bool isMain = false; // this instance's own curve: never clashes
    };

    // A chip or callout label of the last paint that hides or shows a track when clicked.
    struct HitZone
    {
        juce::Rectangle<int> area;
        size_t trackIndex = 0; // into `tracks`; checked again before use
    };

    // The smoothing of one callout; -1 until first set.
    struct CalloutAnchor
    {
        float anchorT = -1.0f; // the leader's anchor on the frequency axis, 0..1
        float smoothT = -1.0f; // the smoothed position of the curve's peak
        float labelY = -1.0f;  // the smoothed top of the label
    };

    MultiTrackOverlay();
    ~MultiTrackOverlay() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    // Appends a curve: the first 2048 of `mags` (none when null), hidden when its key (or, when
    // `key` is empty, its name) is among the hidden keys. Counts relays. Allocates nothing while
    // the reserved room for nine tracks lasts.
    void addTrack (const juce::String& name,
                   const float* mags,
                   double sampleRate,
                   juce::Colour colour,
                   const juce::String& key,
                   bool isRelay);

    // The label stage, which paint() runs last: chips (style 0) or callouts (style 1) in the plot
    // inset by 6 and 4, each first emptying `hitZones`; then the cursor read-out over the plot.
    void drawLegend (juce::Graphics& g, juce::Rectangle<int> area);
    void drawCallouts (juce::Graphics& g, juce::Rectangle<int> area);
    void drawCursorReadout (juce::Graphics& g, juce::Rectangle<int> area);

    std::vector<TrackData> tracks;                        // in the order added; the editor adds the main curve first
    size_t relayTrackCount = 0;                           // relays added since the editor last cleared the tracks
    std::int32_t relayGroup = 0;                          // group shown, 1..8; 0 or less when none (empty state only)
    std::vector<HitZone> hitZones;                        // written by the label stage of each paint
    std::set<juce::String> hiddenKeys;                    // the user's hidden tracks, kept across reloads
    std::map<juce::String, CalloutAnchor> calloutAnchors; // by track key; emptied at 65 entries
    float clashThreshDb = -24.0f;                         // display dB
    std::int32_t labelStyle = 0;                          // 0 chips, 1 callouts
    bool cbAssist = false;                                // write "CLASH" into the marked bands
    float tiltDbPerOct = 4.5f;
    float calDb = 0.0f;
    float floorDb = -60.0f;              // bottom of the level axis, shared with the spectrum view
    juce::Point<int> hoverPos{ -1, -1 }; // (-1, -1) while the mouse is outside

private:
    struct Callout;

    juce::String emptyStateText() const;
    void drawNotice (juce::Graphics& g, juce::Rectangle<int> plot, const juce::String& text) const;
    void drawClashBands (juce::Graphics& g, juce::Rectangle<int> plot);
    void drawCurves (juce::Graphics& g, juce::Rectangle<int> plot) const;
    void drawFrequencyLabels (juce::Graphics& g) const;

    std::optional<float> peakPosition (const TrackData& track) const;
    CalloutAnchor& anchorFor (const juce::String& key);
    Callout placeCallout (const TrackData& track, float peakT, juce::Rectangle<int> area);

    // How chips, callouts and the read-out name a track.
    static juce::String labelText (const TrackData& track);

    float levelAt (const TrackData& track, float freqHz) const;
    int validBins (const TrackData& track) const;

    // Kept between paints so that drawing the clash bands builds neither again.
    ClashHatching hatching;                    // the lines inside the clash columns
    std::vector<vorn::ClashCurve> clashCurves; // the tracks as the detector sees them

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiTrackOverlay)
};
