// What the platform reports happened: an event's name and its fields, each a plain value (null, a
// truth value, a number, a string, or a list or object of such values where an event needs one).
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace lm {

struct EventField;

class EventValue {
 public:
  enum class Kind { Null, Bool, Integer, Number, String, List, Object };

  // Defined below EventField, which they need whole.
  EventValue();
  EventValue(const EventValue&);
  EventValue(EventValue&&) noexcept;
  EventValue& operator=(const EventValue&);
  EventValue& operator=(EventValue&&) noexcept;
  ~EventValue();
  EventValue(std::nullptr_t);
  EventValue(bool b);
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
  EventValue(T i) {
    // A whole number too large for a signed 64-bit one keeps its size as a floating one.
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (i > static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
        kind_ = Kind::Number;
        number_ = static_cast<double>(i);
        return;
      }
    }
    kind_ = Kind::Integer;
    integer_ = static_cast<std::int64_t>(i);
  }
  template <std::floating_point T>
  EventValue(T d) : kind_(Kind::Number), number_(static_cast<double>(d)) {}
  EventValue(std::string s);
  EventValue(const char* s);
  EventValue(std::string_view s);
  EventValue(std::vector<EventValue> items);
  EventValue(const std::vector<std::string>& items);

  static EventValue list();
  static EventValue list(std::vector<EventValue> items);
  // Field names are unique within an object; their order carries no meaning.
  static EventValue object();
  static EventValue object(std::vector<EventField> fields);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool boolean() const { return bool_; }
  std::int64_t integer() const { return integer_; }
  double number() const { return kind_ == Kind::Integer ? static_cast<double>(integer_) : number_; }
  const std::string& string() const { return string_; }
  const std::vector<EventValue>& items() const { return items_; }
  const std::vector<EventField>& fields() const { return fields_; }
  // The value of an object's field; null when there is none of that name (or this is no object).
  const EventValue& operator[](std::string_view name) const;

  // Adds an item to a list (a null becomes an empty list first).
  void push(EventValue item);
  // Sets a field of an object (a null becomes an empty object first); a name already there is
  // given the new value.
  void set(std::string name, EventValue value);

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::int64_t integer_ = 0;
  double number_ = 0;
  std::string string_;
  std::vector<EventValue> items_;
  std::vector<EventField> fields_;
};

struct EventField {
  std::string name;
  EventValue value;
};

// One event: its name ("scene", "sound", "alert", ...) and its fields.
struct Event {
  Event(std::string eventName, std::vector<EventField> eventFields = {})
      : name(std::move(eventName)), fields(std::move(eventFields)) {}
  std::string name;
  std::vector<EventField> fields;

  // The value of a field; null when the event has none of that name.
  const EventValue& operator[](std::string_view field) const;
};

namespace event_detail {
inline const EventValue* find(const std::vector<EventField>& fields, std::string_view name) {
  for (const EventField& f : fields)
    if (f.name == name) return &f.value;
  return nullptr;
}
inline const EventValue& none() {
  static const EventValue value;
  return value;
}
}  // namespace event_detail

inline const EventValue& EventValue::operator[](std::string_view name) const {
  const EventValue* v = event_detail::find(fields_, name);
  return v ? *v : event_detail::none();
}

inline const EventValue& Event::operator[](std::string_view field) const {
  const EventValue* v = event_detail::find(fields, field);
  return v ? *v : event_detail::none();
}

inline EventValue::EventValue() = default;
inline EventValue::EventValue(const EventValue&) = default;
inline EventValue::EventValue(EventValue&&) noexcept = default;
inline EventValue& EventValue::operator=(const EventValue&) = default;
inline EventValue& EventValue::operator=(EventValue&&) noexcept = default;
inline EventValue::~EventValue() = default;
inline EventValue::EventValue(std::nullptr_t) {}
inline EventValue::EventValue(bool b) : kind_(Kind::Bool), bool_(b) {}
inline EventValue::EventValue(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
inline EventValue::EventValue(const char* s) : kind_(Kind::String), string_(s) {}
inline EventValue::EventValue(std::string_view s) : kind_(Kind::String), string_(s) {}
inline EventValue::EventValue(std::vector<EventValue> items) : kind_(Kind::List), items_(std::move(items)) {}
inline EventValue::EventValue(const std::vector<std::string>& items)
    : kind_(Kind::List), items_(items.begin(), items.end()) {}

inline EventValue EventValue::list() { return EventValue(std::vector<EventValue>{}); }
inline EventValue EventValue::list(std::vector<EventValue> items) { return EventValue(std::move(items)); }
inline EventValue EventValue::object() { return object(std::vector<EventField>{}); }

inline EventValue EventValue::object(std::vector<EventField> fields) {
  EventValue v;
  v.kind_ = Kind::Object;
  v.fields_ = std::move(fields);
  return v;
}

inline void EventValue::push(EventValue item) {
  if (kind_ == Kind::Null) kind_ = Kind::List;
  items_.push_back(std::move(item));
}

inline void EventValue::set(std::string name, EventValue value) {
  if (kind_ == Kind::Null) kind_ = Kind::Object;
  for (EventField& f : fields_)
    if (f.name == name) {
      f.value = std::move(value);
      return;
    }
  fields_.push_back({std::move(name), std::move(value)});
}

}  // namespace lm
