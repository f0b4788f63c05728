#pragma once

// Keeping a page inside the room that the sheet has for it.

#include <windows.h>

#include <optional>
#include <span>

// Where a booklet's sheet folds: across its width, or down its height.
struct Fold {
    bool isAcross;
    LONG at;
};

// How far a page may be from the proportions it was laid out in.
inline constexpr double kMostDistortion = 0.01;

// Whether `inner` lies wholly within `outer`.
bool LiesWithin(const RECT& inner, const RECT& outer);

// How far the width over the height of `area` is from that of `shape`, as a share.
double DistortionOf(const RECT& area, SIZE shape);

// The largest rectangle with the proportions of `shape` inside `room`, as near the middle of `wanted` as the
// room lets it be. Nothing when the room is empty.
std::optional<RECT> ShrinkInto(const RECT& room, SIZE shape, const RECT& wanted);

// The pages of one side as they are to be played: each inside `printable` and none over another. Where that
// holds already, they stay as they are; otherwise each keeps to its own part of the room it had, and all shrink
// alike in proportion, so that they stay of one size. Answers the page at `index`.
// The two pages of a booklet's side keep mirroring each other about `Fold`.
RECT KeepApart(std::span<const RECT> pages, size_t index, const RECT& printable,
               const std::optional<Fold>& fold = std::nullopt);
