/*
 * Packs recorded entries as bytes into a list of blocks and decodes them again on reading. Record
 * measures an entry, gets its place from Room and writes it; an iterator walks by block number and
 * offset and turns the bytes there into an Entry, whose texts and fields still point into the
 * block. Writer and reader must agree on order and widths, and such an Entry must not be used once
 * its block is dropped or refilled.
 */
#include "platform/services/Journal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include "platform/core/Clock.h"

namespace platform {

// An entry in its block: its size in bytes (u32), frame (i64), unscaled and
// game time (f64), the type (text), the number of fields (u32), then per
// field its key (text), its kind (u8) and the value. Text is a u32 length and
// the bytes; everything is copied byte by byte, so nothing needs alignment.
namespace {

using Kind = Journal::Value::Kind;

// Writes as many bytes as T has and moves at past them, so the type passed fixes the layout, and
// Take must name one of the same width.
template <typename T>
void Put(std::byte*& at, const T& value)
{
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

template <typename T>
T Take(const std::byte*& at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

void PutText(std::byte*& at, std::string_view text)
{
    Put(at, static_cast<std::uint32_t>(text.size()));
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!text.empty())
        std::memcpy(at, text.data(), text.size());
    at += text.size();
}

std::string_view TakeText(const std::byte*& at)
{
    const auto size = Take<std::uint32_t>(at);
    const std::string_view text(reinterpret_cast<const char*>(at), size);
    at += size;
    return text;
}

std::size_t TextBytes(std::string_view text) { return sizeof(std::uint32_t) + text.size(); }

// Must match what Record writes for each kind, or an entry would overrun the place Room gave it.
std::size_t ValueBytes(const Journal::Value& value)
{
    switch (value.GetKind()) {
    case Kind::Flag: return 1;
    case Kind::Text: return TextBytes(value.Text());
    case Kind::Point: return 3 * sizeof(double);
    case Kind::Int:
    case Kind::Number: break;
    }
    return 8;
}

constexpr std::size_t kHeaderBytes = sizeof(std::uint32_t) + sizeof(std::int64_t) + 2 * sizeof(double);

nlohmann::ordered_json ToJson(const Journal::Value& value)
{
    switch (value.GetKind()) {
    case Kind::Int: return value.Int();
    case Kind::Number: return value.Number();
    case Kind::Flag: return value.Flag();
    case Kind::Text: return std::string(value.Text());
    case Kind::Point: break;
    }
    const auto& p = value.Point();
    return {p[0], p[1], p[2]};
}

} // namespace

Journal::Journal(const Clock& clock) : clock_(clock) {}
Journal::~Journal() = default;

void Journal::SetKeep(Keep keep)
{
    keep_ = keep;
    if (keep_ == Keep::Nothing) {
        blocks_.clear();
        count_ = 0;
    }
}

// Finds the shortest decimal that reads back as the same float, so 0.1f gives 0.1 and not
// 0.10000000149011612. Nine digits are enough for every float; a NaN equals nothing, so it runs to
// nine and comes out as NaN.
double Journal::Number(float value)
{
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return std::strtod(text, nullptr);
}

void Journal::Record(std::string_view type, std::initializer_list<Field> fields)
{
    if (keep_ == Keep::Nothing)
        return;
    // The full size is needed first, as an entry never spans two blocks. Type "goal" with one Int
    // field "by" takes 28 + 8 + 4 + 6 + 1 + 8 = 55 bytes.
    std::size_t size = kHeaderBytes + TextBytes(type) + sizeof(std::uint32_t);
    for (const Field& field : fields)
        size += TextBytes(field.key) + 1 + ValueBytes(field.value);
    std::byte* at = Room(size);
    Put(at, static_cast<std::uint32_t>(size));
    Put(at, clock_.FrameCount());
    Put(at, clock_.UnscaledTime());
    Put(at, clock_.GameTime());
    PutText(at, type);
    Put(at, static_cast<std::uint32_t>(fields.size()));
    for (const Field& field : fields) {
        PutText(at, field.key);
        const Value& value = field.value;
        Put(at, static_cast<std::uint8_t>(value.GetKind()));
        switch (value.GetKind()) {
        case Kind::Int: Put(at, value.Int()); break;
        case Kind::Number: Put(at, value.Number()); break;
        case Kind::Flag: Put(at, static_cast<std::uint8_t>(value.Flag())); break;
        case Kind::Text: PutText(at, value.Text()); break;
        case Kind::Point:
            for (double d : value.Point())
                Put(at, d);
            break;
        }
    }
}

// The place for an entry of this size: the last block, a fresh one, or
// (keeping the latest) the oldest block emptied and put last.
std::byte* Journal::Room(std::size_t bytes)
{
    if (blocks_.empty() || blocks_.back().used + bytes > blocks_.back().size) {
        const bool full = keep_ == Keep::Latest && blocks_.size() >= kLatestBlocks;
        // The front block is the oldest; its entries leave the count whether it is reused or
        // erased.
        if (full)
            count_ -= blocks_.front().entries;
        if (full && blocks_.front().size >= bytes) {
            // Moves the block to the end without copying its bytes, so the list stays in order,
            // oldest first.
            std::rotate(blocks_.begin(), blocks_.begin() + 1, blocks_.end());
            blocks_.back().used = 0;
            blocks_.back().entries = 0;
        } else {
            if (full)
                blocks_.erase(blocks_.begin());
            Block block;
            // An entry larger than kBlockBytes gets a block of exactly its own size.
            block.size = std::max(kBlockBytes, bytes);
            block.bytes.reset(new std::byte[block.size]);
            blocks_.push_back(std::move(block));
        }
    }
    Block& block = blocks_.back();
    std::byte* at = block.bytes.get() + block.used;
    block.used += bytes;
    ++block.entries;
    ++count_;
    return at;
}

Journal::Range Journal::Entries() const
{
    const Iterator first(this, 0, 0);
    const Iterator last = blocks_.empty() ? first : Iterator(this, blocks_.size() - 1, blocks_.back().used);
    return {first, last, count_};
}

Journal::Iterator Journal::Iterator::Settled() const
{
    Iterator settled = *this;
    const auto& blocks = journal_->blocks_;
    // The end of one block and the start of the next are the same position: with 80 bytes used in
    // block 0, {0, 80} becomes {1, 0}. The end of the last block stays, as it is the end of the
    // range.
    while (settled.block_ + 1 < blocks.size() && settled.offset_ >= blocks[settled.block_].used) {
        ++settled.block_;
        settled.offset_ = 0;
    }
    return settled;
}

Journal::Entry Journal::Iterator::operator*() const
{
    const Iterator at = Settled();
    const std::byte* bytes = journal_->blocks_[at.block_].bytes.get() + at.offset_;
    Entry entry;
    // Only ++ needs the size, so it is skipped; the fields stay packed until they are asked for.
    Take<std::uint32_t>(bytes);
    entry.frame = Take<std::int64_t>(bytes);
    entry.t = Take<double>(bytes);
    entry.gameTime = Take<double>(bytes);
    entry.type = TakeText(bytes);
    entry.fieldCount_ = Take<std::uint32_t>(bytes);
    entry.fields_ = bytes;
    return entry;
}

Journal::Iterator& Journal::Iterator::operator++()
{
    *this = Settled();
    // The size at the start of an entry counts itself, so adding it lands on the next one.
    const std::byte* bytes = journal_->blocks_[block_].bytes.get() + offset_;
    offset_ += Take<std::uint32_t>(bytes);
    return *this;
}

bool Journal::Iterator::operator==(const Iterator& other) const
{
    const Iterator a = Settled(), b = other.Settled();
    return a.journal_ == b.journal_ && a.block_ == b.block_ && a.offset_ == b.offset_;
}

Journal::Field Journal::Entry::ReadField(const std::byte*& at)
{
    const std::string_view key = TakeText(at);
    switch (static_cast<Kind>(Take<std::uint8_t>(at))) {
    case Kind::Int: return {key, Take<std::int64_t>(at)};
    case Kind::Number: return {key, Take<double>(at)};
    case Kind::Flag: return {key, Take<std::uint8_t>(at) != 0};
    case Kind::Text: return {key, TakeText(at)};
    case Kind::Point: break;
    }
    // Read into variables one by one, since the order in which constructor arguments are evaluated
    // is not fixed.
    const double x = Take<double>(at), y = Take<double>(at), z = Take<double>(at);
    return {key, Value(x, y, z)};
}

std::optional<Journal::Value> Journal::Entry::Find(std::string_view key) const
{
    // Fields vary in length and have no index, so they are decoded in turn. Of two with the same
    // key the first counts here, while Fields() keeps the last.
    std::optional<Value> found;
    ForEachField([&](const Field& field) {
        if (!found && field.key == key)
            found = field.value;
    });
    return found;
}

std::int64_t Journal::Entry::Int(std::string_view key) const
{
    // Nothing is converted: a Number field gives 0, the same as a missing key.
    const std::optional<Value> value = Find(key);
    return value && value->GetKind() == Kind::Int ? value->Int() : 0;
}

std::string_view Journal::Entry::Text(std::string_view key) const
{
    const std::optional<Value> value = Find(key);
    return value && value->GetKind() == Kind::Text ? value->Text() : std::string_view();
}

nlohmann::ordered_json Journal::Entry::Fields() const
{
    // Starts as an object, so an entry without fields gives {} and not null.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    ForEachField([&](const Field& field) { fields[std::string(field.key)] = ToJson(field.value); });
    return fields;
}

} // namespace platform
