#pragma once

// Reading bytes that come from outside, and writing the formats they are read from.

#include <windows.h>

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

using Bytes = std::vector<BYTE>;
using ByteView = std::span<const BYTE>;

inline ByteView ViewBytes(const void* data, size_t size) {
    return {static_cast<const BYTE*>(data), size};
}

template <typename Record>
ByteView BytesOf(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return ViewBytes(&record, sizeof record);
}

inline void AppendBytes(Bytes& bytes, ByteView more) {
    const size_t end = bytes.size();
    bytes.resize(end + more.size());
    if (!more.empty())
        std::memcpy(bytes.data() + end, more.data(), more.size());
}

// A cursor that cannot leave its bytes. A read that does not fit answers nothing and does not move.
// The bytes need not be aligned.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }

    bool Seek(size_t position) {
        if (position > bytes_.size())
            return false;
        position_ = position;
        return true;
    }

    bool Skip(size_t size) { return ReadBytes(size).has_value(); }

    std::optional<ByteView> ReadBytes(size_t size) {
        if (size > Remaining())
            return std::nullopt;
        position_ += size;
        return bytes_.subspan(position_ - size, size);
    }

    template <typename Record>
    std::optional<Record> Read() {
        static_assert(std::is_trivially_copyable_v<Record>);
        const auto bytes = ReadBytes(sizeof(Record));
        if (!bytes)
            return std::nullopt;
        Record record;
        std::memcpy(&record, bytes->data(), sizeof record);
        return record;
    }

    // A text and its terminator; nothing when the bytes end first.
    template <typename Char>
    std::optional<std::basic_string<Char>> ReadText() {
        const size_t start = position_;
        std::basic_string<Char> text;
        while (const auto character = Read<Char>()) {
            if (*character == 0)
                return text;
            text += *character;
        }
        position_ = start;
        return std::nullopt;
    }

private:
    ByteView bytes_;
    size_t position_ = 0;
};
