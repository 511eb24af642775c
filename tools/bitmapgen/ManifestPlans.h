#pragma once
// A gauge's bitmaps to draw, held against its manifest: each painter is
// given to the manifest's row of its id, which supplies the file, the size
// and the role. The plan is whole when every row has its painter (a row of
// one file per skin, one painter in each skin) and no painter lacks a row.
#include <functional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bitmaps/BitmapManifest.h"
#include "tools/bitmapgen/BitmapOutput.h"

namespace bitmapgen {

class ManifestPlans {
public:
    using Painter = std::function<void(CairoCanvas&)>;

    ManifestPlans(const bitmaps::BitmapManifest& manifest, std::vector<std::string> skins);

    // A bitmap every skin shares.
    void Add(int32_t id, Painter paint);
    // One skin's own file of a bitmap.
    void AddForSkin(const std::string& skin, int32_t id, Painter paint);

    // Every plan, or every row and painter that do not meet, by line.
    Result<std::vector<BitmapPlan>> Plans() const;

private:
    void Plan(const std::string& skin, int32_t id, bool perSkin, Painter paint);

    const bitmaps::BitmapManifest& manifest_;
    std::vector<std::string> skins_;
    std::vector<BitmapPlan> plans_;
    std::vector<std::string> faults_;
};

}  // namespace bitmapgen
