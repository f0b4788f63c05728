#include "tests/fuzz/target.h"
#include "tests/preview/preview_job.h"

namespace {

// The files that the preview shows: those of an upright and a turned sheet, and of their backs.
class PageBitmapTarget : public Target {
    static constexpr std::string_view kSheets = "PPLL";

    std::vector<Input> Samples(Mutator& mutator) override {
        mutator.words = {24, 32, sizeof(BITMAPINFOHEADER), 5000, static_cast<DWORD>(-5000)};
        const auto paint = [](int x, int y) { return RGB(x * 9, y * 9, 200); };
        const Bytes narrow = PreviewJob::BitmapFile({5, 9}, paint);
        const Bytes wide = PreviewJob::BitmapFile({12, 7}, paint, 32);
        return {{narrow, wide, narrow, wide}, {wide, narrow, wide, narrow}};
    }

    void Mutate(Input& input, Mutator& mutator) override {
        constexpr size_t kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        Bytes& file = mutator.Pick(input);
        if (file.size() < kHeaders || mutator.OneIn(4))
            mutator.Change(file);
        else
            mutator.Overwrite(std::span(file).first(kHeaders).subspan(offsetof(BITMAPFILEHEADER, bfOffBits)));
    }

    void Feed(const Input& input) override {
        PreviewJob job(kSheets);
        if (HashOf(input) % 2)
            job.BindOnLongEdge();
        else
            job.BindOnShortEdge();
        for (size_t index = 0; index < input.size(); ++index)
            job.WriteFile(static_cast<int>(index + 1), input[index]);
        job.Show([](standin::PreviewWindow preview) {
            for (size_t sheet = 1; sheet < kSheets.size(); ++sheet)
                preview.Command(IDM_NEXT_PAGE);
        });
    }

    // Keeps the module loaded from input to input.
    PreviewJob loaded_{kSheets};
};

}  // namespace

TargetPtr MakePageBitmapTarget() {
    return std::make_unique<PageBitmapTarget>();
}
