#pragma once

#include "standin/spooler/spooled_job.h"

namespace standin {

// Writes the pictures of a job's preview pass: to the temporary folder for the print processor, and to the
// local application-data folder for the preview. The preview deletes its own; the others go with this object.
class PageBitmaps : Pinned {
public:
    explicit PageBitmaps(SpooledJob& spooled);
    ~PageBitmaps();

    static Path PreviewFolder();

private:
    void WriteAll();

    SpooledJob& spooled_;
    bool isWritten_ = false;
    std::vector<Path> temporaryFiles_;
    Override firstLook_;
};

}  // namespace standin
