/*
 * Turns text or a file into JSON and reports what fails as an entry in the caller's error list.
 * readJsonFile reads under a byte limit and passes the text to parseJson, which scans the nesting
 * before the nlohmann parser sees it. The parser's exceptions are caught here and become messages
 * that start with a line and column where one can be found.
 */
#include "platform/scene/JsonRead.hpp"

#include "platform/core/Files.hpp"

namespace platform {

static std::string lineAndColumn(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Where nesting first goes deeper than allowed, or npos. Checked before
// parsing because everything after the parser (messages, dumps, the loader)
// walks the tree recursively.
static std::size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // An escape skips the character after it, so \" does not end the string. Brackets
            // inside strings never reach the depth count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64, the 64th open bracket passes and the position of the 65th is
            // returned.
            if (++depth > MAX_JSON_DEPTH) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

bool parseJson(std::string_view text, const std::string& shown, nlohmann::json& out, LoadErrors& errors) {
    if (std::size_t at = tooDeepAt(text); at != std::string_view::npos) {
        errors.push_back({shown, "",
                          lineAndColumn(text, at) + ": nested too deep (more than " + std::to_string(MAX_JSON_DEPTH) +
                              " levels of lists and objects)"});
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and lineAndColumn from 0. A byte of 0 stays 0, as the
        // unsigned subtraction would wrap.
        errors.push_back({shown, "", lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": invalid JSON"});
    } catch (const nlohmann::json::out_of_range& e) {
        // "... number overflow parsing '1e309'": name the number and find it.
        std::string what = e.what();
        std::size_t q = what.find('\'');
        // Takes what stands between the first and last quote, here 1e309. Without quotes the
        // number is empty and the message gets no position.
        std::string number = q == std::string::npos ? "" : what.substr(q + 1, what.rfind('\'') - q - 1);
        std::size_t at = number.empty() ? std::string_view::npos : text.find(number);
        errors.push_back({shown, "",
                          (at == std::string_view::npos ? std::string() : lineAndColumn(text, at) + ": ") + "number " +
                              number + " is beyond the range of a double"});
    } catch (const nlohmann::json::exception& e) {
        errors.push_back({shown, "", std::string("invalid JSON: ") + e.what()});
    }
    // Reached from the catch blocks only: the caller gets null, not a partly parsed value.
    out = nullptr;
    return false;
}

bool readJsonFile(const std::filesystem::path& file, const std::string& shown, nlohmann::json& out,
                  LoadErrors& errors) {
    std::string text, why;
    if (!readRegularFile(file, MAX_JSON_BYTES, text, why)) {
        errors.push_back({shown, "", why});
        return false;
    }
    return parseJson(text, shown, out, errors);
}

}  // namespace platform
