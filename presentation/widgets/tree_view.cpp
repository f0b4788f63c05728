/*
 * Fills a tree control with the options that the store lists for one feature, and hands the user's
 * selection to the controller. A fill empties the tree, reads the rows and inserts them one by
 * one, remembering the handles that later rows hang under. A selection goes the other way in two
 * steps: OnCommand keeps the option's id and AfterCommand queues it. The filling flag keeps the
 * two apart, so that selections which the control makes during a fill are not taken for the
 * user's.
 */
#include "presentation/widgets/tree_view.h"

#include "common/text.h"
#include "presentation/controller.h"
#include "presentation/environment.h"

namespace {

constexpr DWORD kTopLevel = 1;
constexpr DWORD kSecondLevel = 2;
constexpr OptionId kFirstHeading = 901;
constexpr OptionId kLastHeading = 999;
constexpr DWORD kRowNotShown = 3;
constexpr OptionId kNothingSelected = -1;

// The ids on either side of the headings are reserved too.
bool IsChoice(OptionId id) {
    // So 899 and 1001 are choices, while 900 to 1000, 0 and negative ids are not.
    return id > 0 && (id < kFirstHeading - 1 || id > kLastHeading + 1);
}

FeatureId SelectionFeatureOf(FeatureId feature) {
    switch (feature) {
    case Feature::PaperSize: return Feature::PaperTree;
    case Feature::MediaType: return Feature::MediaTree;
    default: return 0;
    }
}

// In the order of the database.
std::vector<TreeItem> ShownItems(IFeatureStore& store, FeatureId feature) {
    DWORD discriminator = 0;
    store.GetFeatureDiscriminator(feature, discriminator);
    std::vector<TreeItem> items;
    // Counts down, so the row with the highest index comes first in the tree. A row that cannot be
    // read is left out and the rest still appear.
    for (int index = store.GetTreeViewOptionCount(feature) - 1; index >= 0; --index) {
        LONG value = 0;
        OptionId option = 0;
        TreeViewOption row{};
        if (store.GetTreeViewOptionByIndex(index, feature, value, option) != kSuccess ||
            store.GetTreeViewOption(feature, option, row) != kSuccess)
            continue;
        // A row with discriminator 0 fits whatever the feature's discriminator is; another must
        // match it exactly.
        if ((row.Discriminator == 0 || row.Discriminator == discriminator) && row.SupportOption != kRowNotShown)
            items.push_back(
                {option, Shortened(FieldText(row.StringId ? row.DisplayText : row.OptionName)), row.LevelId});
    }
    return items;
}

}  // namespace

HWND COrvoTreeViewCtrl::Tree() const {
    return FindControl(treeDialog_, GetControlId());
}

void COrvoTreeViewCtrl::Attach(HWND dialog) {
    // The base Attach is not called, so the base's own dialog stays null and SetState ends once it
    // has stored the state.
    treeDialog_ = dialog;
    UpdateView();
}

void COrvoTreeViewCtrl::UpdateView() {
    // The exchange stands last: the flag goes up only when there is a tree and a store, and a
    // nested call leaves before it owns a ScopeExit that would lower the flag too early.
    if (!Tree() || !Store() || std::exchange(filling_, true))
        return;
    const ScopeExit filled([this] { filling_ = false; });
    ClearItems();
    for (const TreeItem& item : ShownItems(*Store(), GetFeatureId())) {
        AddItem(item);
        // A heading without children does not expand, so the call that opens it is one that
        // follows a later item.
        ExpandAndSelect();
    }
}

void COrvoTreeViewCtrl::ClearItems() {
    // The handles die with their items; one kept from the last fill would be used as a parent in
    // the next.
    landmarks_ = {};
    if (const HWND tree = Tree())
        SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

void COrvoTreeViewCtrl::AddItem(const TreeItem& item) {
    // Parents must come before their children. Levels 1, 2, 3, 3, 2 put both threes under the
    // first two, and the last two under the one. A missing parent puts the item at the root.
    const HTREEITEM parent = item.Kind == kTopLevel      ? nullptr
                             : item.Kind == kSecondLevel ? landmarks_.lastTopLevel
                                                         : landmarks_.lastSecondLevel;
    TVINSERTSTRUCTW insertion{};
    insertion.hParent = parent ? parent : TVI_ROOT;
    insertion.hInsertAfter = TVI_LAST;
    insertion.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insertion.item.pszText = const_cast<wchar_t*>(item.Text.c_str());
    insertion.item.cchTextMax = static_cast<int>(item.Text.size());
    insertion.item.lParam = item.Id;
    const auto inserted =
        reinterpret_cast<HTREEITEM>(SendMessageW(Tree(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insertion)));

    if (item.Kind == kTopLevel)
        landmarks_.lastTopLevel = inserted;
    if (item.Kind == kSecondLevel)
        landmarks_.lastSecondLevel = inserted;
    if (item.Id == kFirstHeading && item.Kind == kTopLevel)
        landmarks_.firstHeading = inserted;
    // Moves on with the headings: while the children of 902 arrive, 902 is the one that gets
    // opened, besides the first.
    if (item.Id >= kFirstHeading && item.Id <= kLastHeading)
        landmarks_.lastHeading = inserted;
}

void COrvoTreeViewCtrl::ExpandAndSelect() const {
    const HWND tree = Tree();
    for (const HTREEITEM heading : {landmarks_.lastHeading, landmarks_.firstHeading}) {
        if (heading)
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(heading));
    }
    if (landmarks_.firstHeading)
        SendMessageW(tree, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(landmarks_.firstHeading));
    ::SetFocus(tree);
}

bool COrvoTreeViewCtrl::OnCommand(DWORD, HWND, int, int) {
    const HWND tree = Tree();
    if (!tree || !Store() || filling_)
        return true;
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // Selecting a heading leaves the earlier choice in place.
    if (item.hItem && SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) &&
        IsChoice(static_cast<OptionId>(item.lParam)))
        selected_ = static_cast<OptionId>(item.lParam);
    return true;
}

void COrvoTreeViewCtrl::AfterCommand() {
    // Runs after a command whether or not the selection changed. Until a choice is made selected_
    // is 0, and -1 is sent.
    if (Controller())
        Controller()->QueueTreeMessage(SelectionFeatureOf(GetFeatureId()), selected_ ? selected_ : kNothingSelected);
}
