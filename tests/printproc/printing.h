#pragma once

#include "tests/printproc/job_builder.h"
#include "tests/support/test.h"

using namespace standin;
using Block = JobSettingsBlock;
using Numbers = std::vector<LONG>;

struct Printing {
    Lines Sides(const Job& job) const { return LinesOf(job.Print(printer)->render.sides); }

    // A field of the DEVMODE that each side was printed with.
    template <typename Field>
    Numbers FieldOfSides(const Job& job, Field DEVMODEW::*field) const {
        Numbers values;
        for (const Spooled spooled = job.Print(printer); const PrintedSide& side : spooled->render.sides)
            values.push_back(side.devmode->get()->*field);
        return values;
    }

    InstalledPrinter printer;
    // Stays loaded from job to job, as in the spooler.
    PrintProcessor processor;
};

// A job of a datatype that is played as it stands, such as RAW or TEXT.
inline Job StreamJob(const wchar_t* datatype, std::string data, const wchar_t* parameters = L"") {
    return Job(0).Edit([=](PrintJob& job) {
        job.datatype = datatype;
        job.data.assign(data.begin(), data.end());
        job.parameters = parameters;
    });
}

inline Numbers EdgesOf(const RECT& area) {
    return {area.left, area.top, area.right, area.bottom};
}
