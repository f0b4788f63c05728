#include "langmon/pcllm/bidi_answers.h"

#include <span>

#include "common/text.h"

namespace {

using Requests = std::span<const BIDI_REQUEST_DATA>;

constexpr wchar_t kPenStatusPath[] = L"/Printer/PenStatus";
constexpr wchar_t kAlertsPath[] = L"/Printer/Alerts";
constexpr DWORD kNotServed = static_cast<DWORD>(E_FAIL);
// Callers of the counter query have always been given this in place of 0.
constexpr DWORD kCounterResult = 1;

struct Answer {
    DWORD requestNumber = 0;
    DWORD result = ERROR_SUCCESS;
    const wchar_t* schema = nullptr;
    DWORD type = BIDI_NULL;
    int number = 0;
    const wchar_t* text = nullptr;
};

template <typename Evaluate>
int FromFreshStatus(LangmonPort& port, Evaluate evaluate) {
    const auto id = port.Device().PeekDeviceId();
    const auto status = id ? DecodeDeviceStatus(id->Text()) : std::nullopt;
    return status ? static_cast<int>(evaluate(*status)) : kUnknownValue;
}

int ReadDuplexUnit(LangmonPort& port, int) {
    return FromFreshStatus(port, HasDuplexUnit);
}

int ReadInputBin(LangmonPort& port, int) {
    return FromFreshStatus(port, [](const DeviceStatus& status) { return status.InputBinState != 0; });
}

int ReadPenStatus(LangmonPort& port, int) {
    return FromFreshStatus(port, PenStatusOf);
}

int ReadCounter(LangmonPort& port, int counter) {
    return port.QueryCounter(counter);
}

template <int Value>
int Fixed(LangmonPort&, int) {
    return Value;
}

// A path without a reader is listed but not served.
constexpr struct SchemaRow {
    const wchar_t* path;
    DWORD type = BIDI_NULL;
    int (*read)(LangmonPort& port, int argument) = nullptr;
    DWORD result = ERROR_SUCCESS;
} kSchema[] = {
    {L"/Printer/Installableoption/Duplexunit", BIDI_INT, ReadDuplexUnit},
    {L"/Capability/MultiChannel", BIDI_BOOL, Fixed<FALSE>},
    {L"/Communication/Version", BIDI_INT, Fixed<1>},
    {L"/Communication/BidiProtocol"},
    {L"/Printer/BlackInk1/Level"},
    {kPenStatusPath, BIDI_INT, ReadPenStatus},
    {kAlertsPath},
    {L"/Printer/InputBin", BIDI_INT, ReadInputBin},
    {L"/Printer/DynamicCounterInfo", BIDI_BOOL, ReadCounter, kCounterResult},
};

bool AsksFor(const BIDI_REQUEST_DATA& request, const wchar_t* path) {
    return request.pSchema && EqualsNoCase(request.pSchema, path);
}

std::vector<Answer> EnumSchema() {
    std::vector<Answer> answers;
    for (const SchemaRow& row : kSchema)
        answers.push_back({.type = BIDI_TEXT, .text = row.path});
    return answers;
}

std::vector<Answer> Get(LangmonPort& port, Requests requests) {
    std::vector<Answer> answers;
    for (DWORD number = 0; number < requests.size(); ++number) {
        const BIDI_REQUEST_DATA& request = requests[number];
        const auto* row = std::ranges::find_if(kSchema, [&](const auto& each) { return AsksFor(request, each.path); });
        if (row != std::end(kSchema) && row->read)
            answers.push_back({number, row->result, row->path, row->type, row->read(port, request.data.u.iData)});
        else
            answers.push_back({number, kNotServed});
    }
    return answers;
}

std::vector<Answer> GetAll(Requests requests) {
    constexpr size_t kAlertRecords = 3;
    std::vector<Answer> answers;
    for (DWORD number = 0; number < requests.size(); ++number) {
        if (AsksFor(requests[number], kPenStatusPath) || AsksFor(requests[number], kAlertsPath)) {
            const Answer alert = {number, ERROR_SUCCESS, L"/Printer/Alerts/1/Name", BIDI_ENUM, 0, L"CoverOpen"};
            answers.insert(answers.end(), kAlertRecords, alert);
        } else {
            answers.push_back({number, kNotServed});
        }
    }
    return answers;
}

void FreeResponse(BIDI_RESPONSE_CONTAINER* response) {
    if (const auto free = ROUTER_FUNCTION(RouterFreeBidiResponseContainer))
        free(response);
}
DECLARE_OWNER(UniqueResponse, BIDI_RESPONSE_CONTAINER*, FreeResponse);

// Builds a response in the router's memory.
class ResponseBuilder {
public:
    bool IsAvailable() const { return allocateContainer_ && allocateMemory_; }

    // None when there is no memory.
    UniqueResponse Build(const std::vector<Answer>& answers) const {
        UniqueResponse response(allocateContainer_(static_cast<DWORD>(answers.size())));
        if (!response)
            return {};
        response.get()->Version = 1;
        response.get()->Flags = 0;
        response.get()->Count = 0;
        BIDI_RESPONSE_DATA* records = response.get()->aData;
        for (const Answer& answer : answers) {
            if (!Fill(records[response.get()->Count++], answer))
                return {};
        }
        return response;
    }

private:
    bool Fill(BIDI_RESPONSE_DATA& record, const Answer& answer) const {
        record = {};
        record.dwReqNumber = answer.requestNumber;
        record.dwResult = answer.result;
        record.data.dwBidiType = answer.type;
        record.data.u.iData = answer.number;
        return Copy(answer.schema, record.pSchema) && Copy(answer.text, record.data.u.sData);
    }

    bool Copy(const wchar_t* text, wchar_t*& copy) const {
        if (!text)
            return true;
        const size_t size = std::wcslen(text) + 1;
        copy = static_cast<wchar_t*>(allocateMemory_(size * sizeof(wchar_t)));
        return copy && CopyText({copy, size}, text);
    }

    decltype(&RouterAllocBidiResponseContainer) allocateContainer_ = ROUTER_FUNCTION(RouterAllocBidiResponseContainer);
    decltype(&RouterAllocBidiMem) allocateMemory_ = ROUTER_FUNCTION(RouterAllocBidiMem);
};

}  // namespace

DWORD AnswerBidiRequest(LangmonPort& port, const wchar_t* action, const BIDI_REQUEST_CONTAINER* requests,
                        BIDI_RESPONSE_CONTAINER*& response) {
    const ResponseBuilder builder;
    const auto is = [&](const wchar_t* name) { return action && EqualsNoCase(action, name); };
    const bool readsRequests = is(BIDI_ACTION_GET) || is(BIDI_ACTION_GET_ALL);
    if (!builder.IsAvailable() || (!readsRequests && !is(BIDI_ACTION_ENUM_SCHEMA)))
        return ERROR_NOT_SUPPORTED;
    if (readsRequests && !requests)
        return ERROR_INVALID_PARAMETER;

    std::vector<Answer> answers;
    if (is(BIDI_ACTION_GET))
        answers = Get(port, {+requests->aData, requests->Count});
    else if (is(BIDI_ACTION_GET_ALL))
        answers = GetAll({+requests->aData, requests->Count});
    else
        answers = EnumSchema();
    response = builder.Build(answers).release();
    return response ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}
