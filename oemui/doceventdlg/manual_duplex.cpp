/*
 * Shows three numbered steps for turning the paper over, each with a text and a picture. The
 * request gives the string id and the bitmap id of each step, and kSteps gives the controls and
 * the fallback texts; both are walked with the same index. OnInit writes the texts once, while
 * DrawPictures runs again at each WM_PAINT. The request is held by reference, so it must outlive
 * Show.
 */
#include "oemui/doceventdlg/manual_duplex.h"

#include "oemui/doceventdlg/dialog_context.h"
#include "oemui/doceventdlg/resources/ids.h"

namespace {

constexpr DialogText kTitle = {3144, L"Print on Both Sides Instructions"};
constexpr DialogText kContinue = {3142, L"C&ontinue"};
constexpr DialogText kIntroduction = {
    3314,
    L"The odd-numbered pages of your document are printing.  Remove the printed pages from the OUT tray when "
    L"printing is complete.  Follow the instructions below to print the second side of your pages."};
constexpr DialogText kIntroductionWithDisplay = {
    5022,
    L"After the even-numbered pages have printed, a message will appear on the printer's display instructing you "
    L"where to load the paper.  Follow the instructions below to print the odd-numbered pages (second sides)."};
// The id is also a mark: OnInit compares the last step's TextId with it to decide whether to add
// the line about the button.
constexpr DialogText kInsertStack = {
    3140, L"Insert the stack into the IN tray with the top of the pages toward the device, as shown."};
constexpr DialogText kPressGo = {3066, L"Press the Go or Select button to continue printing."};

// The step's own text has only a fallback here, because its string id comes with the request.
struct StepControls {
    int number;
    int text;
    int picture;
    DialogText numberText;
    const wchar_t* fallback;
};

// Entry 0 goes with Steps[0] of the request and so on, so the order matters and Steps must have an
// element for each entry.
constexpr StepControls kSteps[] = {
    {IDC_STEP1_NUMBER,
     IDC_STEP1_TEXT,
     IDC_STEP1_PICTURE,
     {3084, L"1."},
     L"Without changing the orientation, remove the  paper stack from the Output Bin.  Do not discard blank sheets."},
    {IDC_STEP2_NUMBER,
     IDC_STEP2_TEXT,
     IDC_STEP2_PICTURE,
     {3085, L"2."},
     L"Maintaining the same orientation, insert the paper stack into Tray 1"},
    {IDC_STEP3_NUMBER,
     IDC_STEP3_TEXT,
     IDC_STEP3_PICTURE,
     {3086, L"3."},
     L"If printing does not automatically continue, press the Go or Check button."},
};

class CManualDuplexDialog : CDialogContext {
public:
    explicit CManualDuplexDialog(const ManualDuplexRequest& request)
        : CDialogContext(request.StringModulePath),
          request_(request),
          bitmapModule_(LoadResourceModule(request.BitmapModulePath)) {}

    void Show() {
        // Even a modeless request runs the modal loop and holds its thread until the dialog
        // closes, so a caller that must go on needs a thread for it. What differs is the owner:
        // DialogBoxParamW disables the foreground window for a modal request, and no window for a
        // modeless one.
        RunModal(IDD_MANUAL_DUPLEX, IDD_MANUAL_DUPLEX_RTL, request_.Modal ? GetForegroundWindow() : nullptr);
    }

private:
    void OnInit() override {
        SetTextFromStringId(Dialog(), kTitle);
        SetTextFromStringId(Control(IDC_DUPLEX_INTRODUCTION),
                            request_.PrinterShowsInstructions ? kIntroductionWithDisplay : kIntroduction);
        for (size_t index = 0; index < std::size(kSteps); ++index) {
            const StepControls& step = kSteps[index];
            SetTextFromStringId(Control(step.number), step.numberText);
            SetTextFromStringId(Control(step.text), {request_.Steps[index].TextId, step.fallback});
        }
        // No Continue button resumes a modeless job: the printer's own does.
        if (!request_.Modal && std::rbegin(request_.Steps)->TextId == kInsertStack.id)
            SetWindowTextW(Control(IDC_STEP3_TEXT), (LoadText(kInsertStack) + L'\n' + LoadText(kPressGo)).c_str());
        // The same button serves both cases, and its id stays IDOK whatever its text says.
        SetTextFromStringId(Control(IDOK), request_.Modal ? kContinue : kOkText);
    }

    void DrawPictures() override {
        // Each paint loads the bitmaps again, so the module has to stay loaded as long as the
        // dialog is open. Without a module the pictures are left out and the texts still show.
        for (size_t index = 0; index < std::size(kSteps); ++index)
            DrawControlPicture(Control(kSteps[index].picture), bitmapModule_.get(), request_.Steps[index].BitmapId);
    }

    bool OnCommand(int id) override {
        if (id == IDOK)
            End(IDOK);
        return id == IDOK;
    }

    // Gives the same code as the button, and Show drops it, so the caller cannot tell how the
    // dialog was closed.
    void OnClose() override { End(IDOK); }

    const ManualDuplexRequest& request_;
    const UniqueModule bitmapModule_;
};

}  // namespace

void ShowManualDuplexDialog(const ManualDuplexRequest& request) {
    CManualDuplexDialog(request).Show();
}
