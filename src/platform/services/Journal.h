#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "platform/services/Keep.h"

namespace platform {

class Clock;

// What happened in a run, in order, for the headless report: scene loads,
// time scale settings and the game's own events. Nothing is kept unless asked
// for. Entries are packed into blocks of bytes, so once a block has room a
// record costs no allocation; keeping only the latest reuses the oldest block.
class Journal {
public:
    // A field's value as the report writes it: an integer, a number, a flag,
    // text or a point (three numbers). Text is not copied until recorded.
    class Value {
    public:
        enum class Kind : std::uint8_t { Int, Number, Flag, Text, Point };

        template <typename T>
            requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
        Value(T value) : kind_(Kind::Int), int_(static_cast<std::int64_t>(value))
        {
        }
        Value(bool value) : kind_(Kind::Flag), int_(value ? 1 : 0) {}
        Value(double value) : kind_(Kind::Number), point_{value, 0.0, 0.0} {}
        Value(double x, double y, double z) : kind_(Kind::Point), point_{x, y, z} {}
        Value(const char* text) : kind_(Kind::Text), text_(text) {}
        Value(std::string_view text) : kind_(Kind::Text), text_(text) {}
        Value(const std::string& text) : kind_(Kind::Text), text_(text) {}

        Kind GetKind() const { return kind_; }
        std::int64_t Int() const { return int_; }
        double Number() const { return point_[0]; }
        bool Flag() const { return int_ != 0; }
        std::string_view Text() const { return text_; }
        const std::array<double, 3>& Point() const { return point_; }

    private:
        Kind kind_;
        std::int64_t int_ = 0;
        std::array<double, 3> point_{};
        std::string_view text_;
    };

    struct Field {
        std::string_view key;
        Value value;
    };

    // One recorded entry, read in place; valid while the journal keeps it.
    class Entry {
    public:
        std::int64_t frame = 0;
        double t = 0.0;         // unscaled seconds since the run began
        double gameTime = 0.0;  // scaled seconds since the run began
        std::string_view type;

        // Calls visit(const Field&) for each field in recorded order.
        template <typename Visit>
        void ForEachField(Visit visit) const
        {
            const std::byte* at = fields_;
            for (std::size_t i = 0; i < fieldCount_; ++i)
                visit(ReadField(at));
        }
        std::optional<Value> Find(std::string_view key) const;
        // The integer or text under key; 0 or "" when it is not there.
        std::int64_t Int(std::string_view key) const;
        std::string_view Text(std::string_view key) const;
        // The fields as the report writes them, in recorded order.
        nlohmann::ordered_json Fields() const;

    private:
        friend class Journal;
        static Field ReadField(const std::byte*& at);

        const std::byte* fields_ = nullptr;
        std::size_t fieldCount_ = 0;
    };

    // Walks the kept entries in order. An iterator at the end stays there as
    // entries are added and then reads them (while keeping everything).
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        Entry operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const;

    private:
        friend class Journal;
        Iterator(const Journal* journal, std::size_t block, std::size_t offset)
            : journal_(journal), block_(block), offset_(offset)
        {
        }
        // The same place, past the end of a block that another follows.
        Iterator Settled() const;

        const Journal* journal_;
        std::size_t block_;
        std::size_t offset_;
    };

    struct Range {
        Iterator first, last;
        std::size_t count;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
        std::size_t size() const { return count; }
    };

    explicit Journal(const Clock& clock);
    ~Journal();

    // Nothing by default; Latest keeps about the last kLatestBlocks blocks.
    void SetKeep(Keep keep);

    // The double that prints as the float's shortest decimal form (0.2f as 0.2).
    static double Number(float value);

    void Record(std::string_view type, std::initializer_list<Field> fields = {});
    Range Entries() const;

    static constexpr std::size_t kBlockBytes = 64 * 1024;
    static constexpr std::size_t kLatestBlocks = 4;

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
        std::size_t entries = 0;
    };
    std::byte* Room(std::size_t bytes);

    const Clock& clock_;
    Keep keep_ = Keep::Nothing;
    std::vector<Block> blocks_;
    std::size_t count_ = 0;
};

} // namespace platform
