/*
 * Parses JSON text with comments by recursive descent, building the value and a matching tree of
 * source places in one pass. ParseJsonText hands its result to Parser, whose methods share one
 * cursor and line count; a value parser starts on the value's first byte and leaves the cursor
 * just past its last. The first syntax error is recorded and thrown as StopParsing, which discards
 * the half-built value, while a duplicate key is only recorded. Later lookups split a JSON pointer
 * into tokens and step through value and places together, relying on both holding their children
 * in the same order.
 */
#include "engine/base/JsonText.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "engine/base/FloatChars.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Thrown to unwind the parser after the first syntax error has been recorded.
struct StopParsing {};

// Used for two failures: no second escape follows the high surrogate, or the second one is outside
// DC00 to DFFF.
constexpr const char* kLoneHighSurrogate =
    "unpaired surrogate in \\u escape (a high surrogate needs a low one after it)";
constexpr const char* kLoneLowSurrogate =
    "unpaired surrogate in \\u escape (a low surrogate needs a high one before it)";

// Objects with more members than this look up duplicate keys in a hash set, keeping large
// objects linear instead of quadratic.
constexpr std::size_t kLinearKeySearchLimit = 16;

// Compares directly rather than through std::isdigit, which depends on the locale and is undefined
// for negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a byte that is not a hex digit, including the '\0' that Peek gives at the end of
// the text, so ReadHex4 needs no end check of its own.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The high four bits pick the first digit and the low four the second: 10 gives "0x0A".
std::string HexByte(unsigned char byte) {
  constexpr char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

// A byte as a message shows it: 'x' when printable ASCII, else 0xNN.
std::string ShowByte(char c) {
  // The cast comes first because char may be signed, and a byte such as 0xC3 would then compare as
  // negative.
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  return "byte " + HexByte(byte);
}

// A key as a message shows it: in double quotes, with quotes, backslashes and control
// characters escaped.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      // Drops the "0x" of HexByte and puts "\x" in its place, so byte 0x1F shows as \x1F.
      out += "\\x" + HexByte(byte).substr(2);
    } else {
      // Bytes from 0x80 up pass through unchanged: keys come from ParseString, which has already
      // checked their UTF-8.
      out += c;
    }
  }
  return out + "\"";
}

// Encodes in one to four bytes by size. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2 and
// 0x80 | 0x2C give E2 82 AC. Surrogates must not be passed in, as they would be encoded like other
// values; ParseUnicodeEscape rejects or combines them first.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at the start of `text` (overlong forms,
// encoded surrogates and code points above U+10FFFF are ill-formed), or 0 if ill-formed.
std::size_t Utf8SequenceLength(std::string_view text) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so `text` must not be empty. ASCII leads return 0 too;
  // ParseString calls this only for bytes from 0x80 up.
  unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0, a second byte below A0 would encode something under U+0800, which fits in two
    // bytes.
    if (lead == 0xE0) low = 0xA0;
    // After ED, second bytes from A0 up would encode the surrogates U+D800 to U+DFFF.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After F0, a second byte below 90 would encode something under U+10000, which fits in three
    // bytes.
    if (lead == 0xF0) low = 0x90;
    // After F4, a second byte above 8F would pass U+10FFFF.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is ill-formed; this check also keeps the reads below
  // in range.
  if (text.size() < length) return 0;
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

// Appends `key` as one JSON pointer token: `~` becomes `~0` and `/` becomes `~1`.
void AppendPointerToken(std::string& pointer, std::string_view key) {
  // Each source character is escaped once, in a single pass, so the `~` of an inserted `~1` is not
  // escaped again: "~/" becomes "~0~1".
  for (char c : key) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
}

using Place = ParsedJson::Place;

// Holds the state of one parse. It keeps a view of the text and a reference to the result, so both
// must outlive it. The counters are not reset, so one instance serves one text.
class Parser {
 public:
  Parser(std::string_view text, ParsedJson& result) : source(text), output(result) {}

  Json ParseDocument() {
    // Moving the line start along with the cursor makes the first byte after the byte order mark
    // column 1.
    if (source.substr(0, 3) == "\xEF\xBB\xBF") cursor = lineStartOffset = 3;
    SkipSpace();
    if (AtEnd()) Fail(cursor, "empty text; expected a JSON value");
    Json value = ParseValue(output.rootPlace);
    SkipSpace();
    // Only one value is allowed per text, so anything but whitespace and comments after it is an
    // error.
    if (!AtEnd()) Fail(cursor, "unexpected " + ShowByte(Peek()) + " after the JSON value");
    return value;
  }

 private:
  bool AtEnd() const { return cursor >= source.size(); }
  // Gives '\0' at the end, which matches no JSON token, so callers can compare without a bounds
  // check. A real NUL byte looks the same; AtEnd tells the two apart.
  char Peek() const { return AtEnd() ? '\0' : source[cursor]; }

  // Position of byte `at`, which must lie on the current line.
  SourcePosition Here(std::size_t at) const { return {currentLine, static_cast<int>(at - lineStartOffset) + 1}; }

  // Records without stopping. Duplicate keys use it directly; syntax errors reach it through
  // FailAt.
  void AddProblem(SourcePosition where, std::string message) {
    output.problems.push_back({output.file, where.line, where.column, std::move(message)});
  }

  // Works out the column from the current line, so `at` must lie on that line. For a place on an
  // earlier line, take its Here before moving on and call FailAt.
  [[noreturn]] void Fail(std::size_t at, std::string message) { FailAt(Here(at), std::move(message)); }
  [[noreturn]] void FailAt(SourcePosition where, std::string message) {
    AddProblem(where, std::move(message));
    throw StopParsing{};
  }

  // Must be called for every newline the cursor passes, or later positions are wrong. Strings need
  // no call because a line break inside one is an error.
  void NewLineAt(std::size_t newlineIndex) {
    ++currentLine;
    lineStartOffset = newlineIndex + 1;
  }

  void SkipSpace() {
    while (!AtEnd()) {
      char c = source[cursor];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++cursor;
      } else if (c == '\n') {
        // Passes the index of the newline itself, then steps over it.
        NewLineAt(cursor++);
      } else if (c == '/') {
        SkipComment();
      } else {
        return;
      }
    }
  }

  void SkipComment() {
    std::size_t start = cursor;
    char kind = cursor + 1 < source.size() ? source[cursor + 1] : '\0';
    if (kind == '/') {
      std::size_t end = source.find('\n', cursor);
      // Stops on the newline rather than past it, so that SkipSpace counts the line.
      cursor = end == std::string_view::npos ? source.size() : end;
    } else if (kind == '*') {
      // Saved before newlines inside the comment move the current line, so an unterminated comment
      // is reported where it opens.
      SourcePosition opening = Here(start);
      cursor += 2;
      while (true) {
        if (AtEnd()) FailAt(opening, "unterminated /* comment");
        if (source[cursor] == '*' && cursor + 1 < source.size() && source[cursor + 1] == '/') break;
        if (source[cursor] == '\n') NewLineAt(cursor);
        ++cursor;
      }
      cursor += 2;
    } else {
      Fail(start, "unexpected '/'; comments start with // or /*");
    }
  }

  // Parses the value that starts here and records its place (and its children's) in `place`.
  Json ParseValue(Place& place) {
    // Set before the value is parsed, while the cursor is still on its first byte. The key is left
    // for ParseObject to fill in.
    place.value = Here(cursor);
    char c = Peek();
    switch (c) {
      case '{': return ParseObject(place);
      case '[': return ParseArray(place);
      case '"': return ParseString();
      case '\'': Fail(cursor, "strings use double quotes, not single quotes");
      default: break;
    }
    if (c == '-' || IsDigit(c)) {
      // Checked here because the minus sign would otherwise lead ParseNumber to complain about a
      // missing digit.
      if (source.substr(cursor, 9) == "-Infinity") Fail(cursor, "Infinity is not a JSON number");
      return ParseNumber();
    }
    return ParseWord();
  }

  // true, false and null; anything else that starts a value here is an error.
  Json ParseWord() {
    std::size_t start = cursor;
    std::size_t end = start;
    auto isWordByte = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_'; };
    while (end < source.size() && isWordByte(source[end])) ++end;
    // Takes the whole run of word bytes, so "trueish" is reported as one unknown word rather than
    // as `true` followed by junk.
    std::string_view word = source.substr(start, end - start);
    cursor = end;
    if (word == "true") return true;
    if (word == "false") return false;
    if (word == "null") return nullptr;
    if (word == "NaN" || word == "Infinity") {
      Fail(start, std::string(word) + " is not a JSON number");
    }
    if (AtEnd() && word.empty()) Fail(start, "unexpected end of text; expected a value");
    if (word.empty()) Fail(start, "unexpected " + ShowByte(source[start]) + "; expected a value");
    // Caps how much of a long run of text ends up in the message.
    std::string shown(word.substr(0, 32));
    Fail(start, "unexpected word \"" + shown + "\"; expected a value (strings need double quotes)");
  }

  // Limits the recursion of ParseValue, and so the stack used. Depth 256 is accepted and the
  // opening bracket of level 257 fails. Each successful return from ParseArray and ParseObject
  // must decrement the count; a failure abandons the parser, so it need not.
  void EnterNesting(std::size_t at) {
    if (++nestingDepth > kMaxJsonDepth) {
      Fail(at, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
  }

  Json ParseArray(Place& place) {
    EnterNesting(cursor);
    ++cursor;
    Json array = Json::array();
    auto& elements = array.get_ref<Json::array_t&>();
    SkipSpace();
    if (Peek() == ']') {
      ++cursor;
      --nestingDepth;
      return array;
    }
    while (true) {
      if (AtEnd()) Fail(cursor, "unexpected end of text; expected a value or ']'");
      // The place is added just before its element is parsed, so places and elements share
      // indices. The reference passed down stays valid because the nested call grows only that
      // child's own list.
      elements.push_back(ParseValue(place.children.emplace_back()));
      SkipSpace();
      char c = Peek();
      if (c == ']') break;
      if (c != ',') Fail(cursor, ExpectedAfter("',' or ']' after an array element"));
      // Kept before skipping space, since the closing bracket may be on a later line while a
      // trailing comma is reported at the comma.
      SourcePosition comma = Here(cursor++);
      SkipSpace();
      if (Peek() == ']') FailTrailingComma(comma, ']');
    }
    ++cursor;
    --nestingDepth;
    return array;
  }

  Json ParseObject(Place& place) {
    EnterNesting(cursor);
    ++cursor;
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    std::unordered_set<std::string> keys;  // used once the object outgrows a linear search
    SkipSpace();
    if (Peek() == '}') {
      ++cursor;
      --nestingDepth;
      return object;
    }
    while (true) {
      if (Peek() != '"') Fail(cursor, ExpectedAfter("a string key or '}'"));
      // The position of the opening quote, taken before ParseString moves past it.
      SourcePosition keyPlace = Here(cursor);
      std::string key = ParseString();
      SkipSpace();
      if (Peek() != ':') Fail(cursor, ExpectedAfter("':' after the key " + Quoted(key)));
      ++cursor;
      SkipSpace();
      if (AtEnd()) Fail(cursor, "unexpected end of text; expected a value");
      // The index found in `members` is also the index in `place.children`, because both grow by
      // one for each key kept and by none for a duplicate.
      std::optional<std::size_t> first = FindMember(members, keys, key);
      if (first) {
        AddProblem(keyPlace, "duplicate key " + Quoted(key) + " (first at " + PlaceText(place.children[*first].key) +
                                 "); remove one of them");
        // The duplicate's value must still be parsed to reach the next member, and problems inside
        // it are still reported. Its place goes into a throwaway so that `place.children` stays in
        // step with `members`.
        Place dropped;
        ParseValue(dropped);
      } else {
        Place& member = place.children.emplace_back();
        member.key = keyPlace;
        Json value = ParseValue(member);
        AddMember(members, keys, std::move(key), std::move(value));
      }
      SkipSpace();
      char c = Peek();
      if (c == '}') break;
      if (c != ',') Fail(cursor, ExpectedAfter("',' or '}' after an object member"));
      SourcePosition comma = Here(cursor++);
      SkipSpace();
      if (Peek() == '}') FailTrailingComma(comma, '}');
    }
    ++cursor;
    --nestingDepth;
    return object;
  }

  static std::string PlaceText(SourcePosition place) {
    return std::to_string(place.line) + ":" + std::to_string(place.column);
  }

  static std::optional<std::size_t> FindMember(const Json::object_t& members,
                                               const std::unordered_set<std::string>& keys, const std::string& key) {
    // Past 16 members the set settles the usual case, a new key, without a scan. A key that is in
    // the set is still searched for below, as its index is needed for the message.
    if (members.size() > kLinearKeySearchLimit && !keys.contains(key)) return std::nullopt;
    std::size_t index = 0;
    for (const auto& member : members) {
      if (member.first == key) return index;
      ++index;
    }
    return std::nullopt;
  }

  // Appends without ordered_map's own linear search; FindMember has ruled out a duplicate.
  static void AddMember(Json::object_t& members, std::unordered_set<std::string>& keys, std::string key, Json value) {
    // Runs once, when the 17th member is added: the 16 existing keys enter the set, and the new
    // one follows below. FindMember first consults the set at 17 members, when it is complete.
    if (members.size() == kLinearKeySearchLimit) {
      for (const auto& member : members) keys.insert(member.first);
    }
    if (members.size() >= kLinearKeySearchLimit) keys.insert(key);
    members.Container::emplace_back(std::move(key), std::move(value));
  }

  [[noreturn]] void FailTrailingComma(SourcePosition comma, char closer) {
    FailAt(comma, std::string("trailing comma before '") + closer + "'; remove the comma");
  }

  // Separates text that ends too soon from a wrong byte at the cursor, which callers cannot tell
  // from Peek alone.
  std::string ExpectedAfter(const std::string& what) const {
    if (AtEnd()) return "unexpected end of text; expected " + what;
    return "expected " + what;
  }

  Json ParseNumber() {
    std::size_t start = cursor;
    // Cleared by a fraction or an exponent, so 1.0 and 1e3 become doubles even though their values
    // are whole.
    bool integral = true;
    if (Peek() == '-') ++cursor;
    if (Peek() == '0') {
      ++cursor;
      // A zero must stand alone before any fraction or exponent: 0.5 passes, while 01 and -01
      // fail.
      if (IsDigit(Peek())) Fail(start, "numbers may not have leading zeros");
    } else if (IsDigit(Peek())) {
      SkipDigits();
    } else {
      Fail(cursor, "expected a digit after '-'");
    }
    if (Peek() == '.') {
      integral = false;
      ++cursor;
      if (!IsDigit(Peek())) Fail(cursor, "expected a digit after the decimal point");
      SkipDigits();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++cursor;
      if (Peek() == '+' || Peek() == '-') ++cursor;
      if (!IsDigit(Peek())) Fail(cursor, "expected a digit in the exponent");
      SkipDigits();
    }
    const char* first = source.data() + start;
    const char* last = source.data() + cursor;
    if (integral) {
      std::int64_t integer = 0;
      // The digits are already checked, so this fails only when out of range. 9223372036854775807
      // stays an integer; 9223372036854775808 falls through and becomes a double.
      if (std::from_chars(first, last, integer).ec == std::errc{}) return integer;
    }
    double real = 0;
    if (FloatFromChars(first, last, real).ec != std::errc{}) {
      Fail(start, "number too large or too small for a double");
    }
    return real;
  }

  void SkipDigits() {
    while (IsDigit(Peek())) ++cursor;
  }

  std::string ParseString() {
    std::size_t opening = cursor++;
    std::string out;
    while (true) {
      // Copies plain ASCII in runs and stops only at bytes that need a decision: a quote, a
      // backslash, a control character or the start of a multi-byte sequence.
      std::size_t runStart = cursor;
      while (!AtEnd()) {
        auto byte = static_cast<unsigned char>(source[cursor]);
        if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) break;
        ++cursor;
      }
      out.append(source.substr(runStart, cursor - runStart));
      if (AtEnd()) Fail(opening, "unterminated string");
      char c = source[cursor];
      auto byte = static_cast<unsigned char>(c);
      if (c == '"') break;
      if (c == '\\') {
        ParseEscape(out);
      } else if (c == '\n' || c == '\r') {
        Fail(cursor, "line break in string; close the string or write \\n");
      } else if (byte < 0x20) {
        Fail(cursor, "control character " + HexByte(byte) + " in string; write it as an escape");
      } else {
        std::size_t length = Utf8SequenceLength(source.substr(cursor));
        if (length == 0) Fail(cursor, "invalid UTF-8 in string (" + ShowByte(c) + ")");
        // Appends the sequence whole, so its continuation bytes are not examined again as leads.
        out.append(source.substr(cursor, length));
        cursor += length;
      }
    }
    ++cursor;
    return out;
  }

  void ParseEscape(std::string& out) {
    // Errors in the escape are placed at its backslash, not at the byte where reading stopped.
    std::size_t backslash = cursor++;
    if (AtEnd()) return;  // the string reports itself unterminated
    char c = source[cursor++];
    switch (c) {
      case '"': out += '"'; return;
      case '\\': out += '\\'; return;
      case '/': out += '/'; return;
      case 'b': out += '\b'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case 'u': AppendUtf8(out, ParseUnicodeEscape(backslash)); return;
      default: break;
    }
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      Fail(backslash, std::string("invalid escape '\\") + c + "' in string; write '\\\\' for a backslash");
    }
    Fail(backslash, "invalid escape: backslash followed by " + ShowByte(c) + " in string");
  }

  // The code point of a \uXXXX escape (or a surrogate pair of two) whose backslash is at
  // `backslash`; cursor is just past the 'u'.
  std::uint32_t ParseUnicodeEscape(std::size_t backslash) {
    std::uint32_t high = ReadHex4(backslash);
    if (high >= 0xDC00 && high <= 0xDFFF) {
      Fail(backslash, kLoneLowSurrogate);
    }
    // Anything outside the surrogate range is a complete code point by itself.
    if (high < 0xD800 || high > 0xDBFF) return high;
    if (source.substr(cursor, 2) != "\\u") {
      Fail(backslash, kLoneHighSurrogate);
    }
    std::size_t second = cursor;
    cursor += 2;
    std::uint32_t low = ReadHex4(second);
    if (low < 0xDC00 || low > 0xDFFF) {
      Fail(backslash, kLoneHighSurrogate);
    }
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
  }

  std::uint32_t ReadHex4(std::size_t backslash) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      int digit = HexValue(Peek());
      if (digit < 0) Fail(backslash, "expected 4 hex digits after \\u");
      value = value * 16 + static_cast<std::uint32_t>(digit);
      ++cursor;
    }
    return value;
  }

  std::string_view source;
  ParsedJson& output;
  std::size_t cursor = 0;
  // Offset of the current line's first byte; columns are counted from it.
  std::size_t lineStartOffset = 0;
  int currentLine = 1;
  int nestingDepth = 0;
};

// The next reference token of `pointer` from `at` (just past a '/'), unescaped; advances `at`
// to the next '/' or the end. Nullopt for a malformed escape.
std::optional<std::string> NextPointerToken(std::string_view pointer, std::size_t& at) {
  std::string token;
  for (; at < pointer.size() && pointer[at] != '/'; ++at) {
    if (pointer[at] != '~') {
      token += pointer[at];
      continue;
    }
    char escaped = at + 1 < pointer.size() ? pointer[at + 1] : '\0';
    if (escaped != '0' && escaped != '1') return std::nullopt;
    // Decoding left to right in one pass keeps "~01" as "~1": the `~0` becomes a tilde and the 1
    // is then an ordinary character.
    token += escaped == '0' ? '~' : '/';
    ++at;
  }
  return token;
}

// Turns a token into a position among the children, which serves for both the value and its
// places. Scalars have no children and give nullopt.
std::optional<std::size_t> ChildIndex(const Json& value, const std::string& token) {
  if (value.is_object()) {
    std::size_t index = 0;
    for (const auto& member : value.get_ref<const Json::object_t&>()) {
      if (member.first == token) return index;
      ++index;
    }
  } else if (value.is_array()) {
    // Array indices have one spelling: "0" is accepted, while "01" and the empty token are not.
    bool canonical = !token.empty() && (token == "0" || token[0] != '0');
    std::size_t index = 0;
    const char* end = token.data() + token.size();
    if (canonical && std::from_chars(token.data(), end, index).ptr == end && index < value.size()) {
      return index;
    }
  }
  return std::nullopt;
}

// Element or member `index` of an array or object; `index` is in range.
const Json& ChildAt(const Json& value, std::size_t index) {
  if (value.is_array()) return value.get_ref<const Json::array_t&>()[index];
  const auto& members = value.get_ref<const Json::object_t&>();
  return std::next(members.begin(), static_cast<std::ptrdiff_t>(index))->second;
}

struct Lookup {
  const Place* place = nullptr;  // the deepest place reached; null when nothing parsed
  bool exact = false;            // whether that place is the one the pointer names
};

// Walks `pointer` through the value and its places together, as far as both go.
Lookup Walk(const ParsedJson& parsed, const std::string& pointer) {
  // The root place is unknown after a syntax error, so there is nothing to walk.
  if (!parsed.rootPlace.value.Known()) return {};
  const Json* value = &parsed.value;
  const Place* place = &parsed.rootPlace;
  std::size_t at = 0;
  while (at < pointer.size()) {
    // A pointer that is not empty must start with '/'; otherwise the answer is the root, marked as
    // inexact. The empty pointer skips the loop and names the root exactly.
    if (pointer[at] != '/') return {place, false};
    ++at;
    std::optional<std::string> token = NextPointerToken(pointer, at);
    std::optional<std::size_t> index = token ? ChildIndex(*value, *token) : std::nullopt;
    // Covers a malformed escape, a missing child, and a value reshaped since parsing that now has
    // more children than places. The walk stops at the last place reached.
    if (!index || *index >= place->children.size()) return {place, false};
    value = &ChildAt(*value, *index);
    place = &place->children[*index];
  }
  return {place, true};
}

}  // namespace

ParsedJson ParseJsonText(std::string_view text, std::string_view fileName) {
  ParsedJson result;
  result.file = fileName;
  Parser parser(text, result);
  try {
    result.value = parser.ParseDocument();
  } catch (const StopParsing&) {
    // Clears what was filled in before the error, so that Walk finds an unknown root. The problems
    // stay, including duplicates reported earlier.
    result.value = nullptr;
    result.rootPlace = {};
  }
  return result;
}

std::optional<SourcePosition> ParsedJson::FindPosition(const std::string& jsonPointer) const {
  Lookup found = Walk(*this, jsonPointer);
  // A nearest ancestor does not count here, unlike in PositionOf.
  if (!found.exact) return std::nullopt;
  return found.place->value;
}

SourcePosition ParsedJson::PositionOf(const std::string& jsonPointer) const {
  Lookup found = Walk(*this, jsonPointer);
  return found.place ? found.place->value : SourcePosition{};
}

SourcePosition ParsedJson::KeyPositionOf(const std::string& jsonPointer) const {
  Lookup found = Walk(*this, jsonPointer);
  // A missing member falls back to where its nearest ancestor's value starts, not to that
  // ancestor's key.
  if (found.exact && found.place->key.Known()) return found.place->key;
  return found.place ? found.place->value : SourcePosition{};
}

// When nothing parsed, line and column are 0 and the problem prints without a place.
Problem ParsedJson::ProblemAt(const std::string& jsonPointer, std::string message) const {
  SourcePosition where = PositionOf(jsonPointer);
  return {file, where.line, where.column, std::move(message)};
}

Problem ParsedJson::ProblemAtKey(const std::string& jsonPointer, std::string message) const {
  SourcePosition where = KeyPositionOf(jsonPointer);
  return {file, where.line, where.column, std::move(message)};
}

// `parent` must already be an escaped pointer, since only `key` is escaped: "/objects" and "a/b"
// give "/objects/a~1b".
std::string JsonPointerChild(std::string_view parent, std::string_view key) {
  std::string pointer(parent);
  pointer += '/';
  AppendPointerToken(pointer, key);
  return pointer;
}

// Digits need no escaping, so the index is appended as it is.
std::string JsonPointerChild(std::string_view parent, std::size_t index) {
  return std::string(parent) + '/' + std::to_string(index);
}

}  // namespace engine
