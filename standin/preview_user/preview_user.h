#pragma once

// Works print previews in the user's place, on whichever thread of this process shows them.
// Library: standin_preview_user.
//
//     PreviewUser user(PreviewAnswer::Print, folder / "preview.png");
//     PrintTheJob();
//     CHECK(user.Finish() == 1);

#include <exception>

#include "standin/loader/override.h"
#include "standin/user/user.h"

namespace standin {

enum class PreviewAnswer { Print, Cancel };

// Each action returns when the window has painted its result.
class PreviewWindow : public Window {
public:
    using Window::Window;

    Window Toolbar() const;
    Window ZoomList() const;
    Window Canvas() const;
    std::wstring Status(int part = 0) const;
    bool IsButtonEnabled(int command) const;

    // A command of printpreviewer/resources/ids.h.
    void Command(int command) const;
    void PressKey(int key) const;
    void Answer(PreviewAnswer answer) const;
};

class PreviewUser : Pinned {
public:
    using Script = std::function<void(PreviewWindow)>;

    // Runs the script on each preview once that shows its document, and cancels one that it leaves open.
    explicit PreviewUser(Script script);
    // With a path, first saves a picture of the window there as PNG.
    explicit PreviewUser(PreviewAnswer answer, const Path& picture = {});

    // How many previews were worked. Throws what a script threw.
    int Finish();

private:
    void WorkPreviewOfThisThread();

    const Script script_;
    CriticalSection lock_;
    int previews_ = 0;
    std::exception_ptr failure_;
    Override override_;
};

}  // namespace standin
