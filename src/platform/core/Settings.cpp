#include "platform/core/Settings.hpp"

#include "platform/core/ComponentType.hpp"
#include "platform/core/World.hpp"

namespace platform {

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void SettingCodec<Color>::read(const json& j, Color& out, LoadContext& ctx, const std::string& path) {
    const char* what = "colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.expected(path, what, j);
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return ctx.expected(path, what, j);
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || j[i].get<double>() < 0 || j[i].get<double>() > 1) return ctx.expected(path, what, j);
            ch[i] = j[i].get<float>();
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    ctx.expected(path, what, j);
}

bool readObjectId(const json& j, std::string& id, LoadContext& ctx, const std::string& path) {
    if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '#') {
        ctx.expected(path, "\"#id\" of an object in this file", j);
        return false;
    }
    id = j.get<std::string>().substr(1);
    return true;
}

void checkCarries(LoadContext& ctx, const std::string& path, SceneObject& o, bool carries, const char* what) {
    if (!carries) ctx.error(path, "expected an object with a " + std::string(what) + ", \"#" + o.fileId() + "\" has none");
}

void SettingCodec<OpBinding>::read(const json& j, OpBinding& out, LoadContext& ctx, const std::string& path) {
    const char* what = "{\"target\": \"#id\", \"call\": \"Type.Operation\"}";
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string()) return ctx.expected(path, what, j);
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "call") ctx.error(path + "/" + k, "unknown key");
    std::string call = j["call"].get<std::string>();
    auto dot = call.find('.');
    const ComponentType* type = dot == std::string::npos ? nullptr : ctx.world().registry().find(call.substr(0, dot));
    if (!type) return ctx.error(path + "/call", "expected \"Type.Operation\" of a known type, got \"" + call + "\"");
    const Operation* op = type->operation(call.substr(dot + 1));
    if (!op) return ctx.error(path + "/call", type->name + " has no operation \"" + call.substr(dot + 1) + "\"");
    out.type = type;
    out.op = op;
    out.text = call;
    auto bind = [&out, &ctx, path, type](SceneObject& o) {
        bool has = false;
        for (auto& c : o.components())
            if (c->type() == type) has = true;
        checkCarries(ctx, path + "/target", o, has, type->name.c_str());
        out.target = o.ref();
    };
    if (j.contains("target")) {
        std::string id;
        if (readObjectId(j["target"], id, ctx, path + "/target")) ctx.deferRef(id, path + "/target", bind);
    } else if (ctx.current) {
        ctx.deferOn(ctx.current->ref(), path, bind);
    }
}

void OpBinding::invoke() const {
    SceneObject* o = target.get();
    if (!o || !op) return;
    for (auto& c : o->components())
        if (c->type() == type) {
            op->call(*c);
            return;
        }
}

}  // namespace platform
