#pragma once
// Scripted input for the editor, written the way a player types: keys pressed
// and let go, text typed a key at a time, pauses.
#include <filesystem>
#include <fstream>
#include <string>

namespace editor_tests {

class Keys {
public:
    /// One press of `key` (a scripted-input key name: "return", "f2", "x").
    Keys& press(const std::string& key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            text_ += std::to_string(frame_) + " down " + key + "\n" + std::to_string(frame_ + 1) + " up " + key + "\n";
            frame_ += 3;
        }
        return *this;
    }
    /// Each character as its key: letters and digits by themselves, ' ' (and
    /// '_', which would need a shift) as space.
    Keys& type(const std::string& text) {
        for (char ch : text) press(ch == ' ' || ch == '_' ? "space" : std::string(1, ch));
        return *this;
    }
    /// Finds a palette entry by the start of its name.
    Keys& choose(const std::string& prefab) { return press("/").type(prefab).press("return"); }
    /// Sets a setting of the selected object through its properties.
    Keys& set(const std::string& setting, const std::string& value) {
        return press("p").press("return").type(setting + "=" + value).press("return").press("escape");
    }
    Keys& wait(int frames) {
        frame_ += frames;
        return *this;
    }
    int frames() const { return frame_ + 5; }
    std::filesystem::path write(const std::filesystem::path& file) const {
        std::ofstream(file) << text_;
        return file;
    }

private:
    std::string text_;
    int frame_ = 10;
};

}  // namespace editor_tests
