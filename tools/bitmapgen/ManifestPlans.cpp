/*
 * Pairs painters with manifest rows and hands out the plans only if the two sides match exactly.
 * Add and AddForSkin both go through Plan, which records a plan or a fault and never stops the
 * caller; Plans then checks every row from the manifest's side and reports all the faults
 * together.
 */
#include "tools/bitmapgen/ManifestPlans.h"

#include <algorithm>
#include <utility>

#include "host/Bitmap.h"

namespace bitmapgen {

namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

}  // namespace

// The manifest is held by reference and must outlive this object.
ManifestPlans::ManifestPlans(const bitmaps::BitmapManifest& manifest, std::vector<std::string> skins)
    : manifest_(manifest), skins_(std::move(skins)) {}

void ManifestPlans::Add(int32_t id, Painter paint) { Plan("", id, false, std::move(paint)); }

void ManifestPlans::AddForSkin(const std::string& skin, int32_t id, Painter paint) { Plan(skin, id, true, std::move(paint)); }

void ManifestPlans::Plan(const std::string& skin, int32_t id, bool perSkin, Painter paint) {
    const bitmaps::ManifestBitmap* bitmap = manifest_.Find(id);
    if (bitmap == nullptr) {
        faults_.push_back(manifest_.source + ": no row for bitmap " + host::BitmapIdText(id) + ", which is drawn");
        return;
    }
    // Past this check the empty skin name that Add passes can only meet a row with one shared
    // file.
    if (bitmap->perSkin != perSkin) {
        faults_.push_back(manifest_.Where(*bitmap) + ": bitmap " + host::BitmapIdText(id) + " is drawn " +
                          (perSkin ? "for a skin" : "for every skin") + ", but its row says " +
                          (bitmap->perSkin ? "one file per skin" : "one file for every skin"));
        return;
    }
    plans_.push_back({id, bitmap->PathIn(skin), bitmap->size, bitmap->role, std::move(paint)});
}

Result<std::vector<BitmapPlan>> ManifestPlans::Plans() const {
    // A copy, so that asking for the plans again does not repeat the row faults.
    std::vector<std::string> faults = faults_;
    for (const bitmaps::ManifestBitmap& bitmap : manifest_.bitmaps) {
        std::vector<std::string> listed, drawn;
        if (bitmap.perSkin) {
            for (const std::string& skin : skins_) listed.push_back(bitmap.PathIn(skin));
        } else {
            listed.push_back(bitmap.file);
        }
        for (const BitmapPlan& plan : plans_) {
            if (plan.id == bitmap.id) drawn.push_back(plan.file);
        }
        // Sorting makes the order of the Add calls irrelevant. Duplicates still count: two
        // painters for one file compare as {a, a} against {a} and are a fault.
        std::sort(listed.begin(), listed.end());
        std::sort(drawn.begin(), drawn.end());
        // A painter turned away in Plan left no plan, so its row can appear here too, as drawing
        // nothing.
        if (drawn != listed) {
            faults.push_back(manifest_.Where(bitmap) + ": bitmap " + host::BitmapIdText(bitmap.id) + " lists " +
                             Joined(listed, ", ") + " but draws " + (drawn.empty() ? "nothing" : Joined(drawn, ", ")));
        }
    }
    if (!faults.empty()) return Error{Joined(faults, "\n")};
    return plans_;
}

}  // namespace bitmapgen
