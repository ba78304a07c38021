// A parsed playtest: one command per line of a *.play file.
#pragma once

#include "engine/core/Value.h"
#include "engine/platform/Input.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A scene object named in a script: `Class.field[i]`, `Class`, `#name`, `#"name"`, `@tag`
// or `/path/from/the/root`.
struct Ref {
    enum class Kind { Field, Class, Name, Tag, Path } kind = Kind::Name;
    std::string cls, field, name;
    std::optional<int> index;
    std::string text; // as written, for messages
};

// A number, boolean or string read from the game: `key NAME`, `Class.field`, ...
struct Reading {
    enum class Kind {
        Key,
        TextKey,
        Field,
        TimeScale,
        ListenerVolume,
        Scene,
        Volume
    } kind = Kind::Key;
    std::string name, cls, field;
    // Field: one component of a vector (`.x` is 0), one element of an array, or its length.
    std::optional<int> component;
    std::optional<int> index;
    bool length = false;
    Ref ref; // Volume
    std::string text;
};

enum class Compare { Eq, Ne, Lt, Le, Gt, Ge };

struct Expectation {
    enum class Kind {
        Scene,
        Active,
        Inactive,
        Text,
        TextContains,
        Interactable,
        NotInteractable,
        Colour,
        Playing,
        Silent,
        Flag,
        Animating,
        NotAnimating,
        Log,
        NoLog,
        Distance,
        Quit,
        Reading
    } kind = Kind::Scene;
    Ref a, b;
    std::string text;
    std::array<double, 4> colour{};
    bool flag = false;
    Reading reading;
    Compare compare = Compare::Eq;
    engine::Value constant;
    std::optional<Reading> other; // `VAL OP VAL`: compared with this instead of `constant`
    std::string source;           // the body as written
};

struct Command {
    enum class Kind {
        Load,
        Frames,
        Wait,
        Until,
        Tap,
        Press,
        Call,
        SetKey,
        SetTextKey,
        DeleteKey,
        SetField,
        Enable,
        Disable,
        PlaceAt,
        PlaceRef,
        LookRef,
        LookAngles,
        Move,
        Goto,
        WalkRef,
        WalkTo,
        Click,
        Touch, // `drag` is a moving touch
        AppPause,
        AppResume,
        Ads,
        Answer,
        Screen,
        Mouse,
        Finger,
        Clock,
        Expect
    } kind = Kind::Frames;
    int line = 0;
    std::string name;      // scene, key, class, ads result or `held`, answer, clock text
    std::string operation; // tap, call
    std::optional<int> argument;
    std::string field;             // set Class.field
    engine::Value value;           // set key / set text-key / set Class.field
    long long count = 0;           // frames
    double seconds = 0;            // wait, within
    std::vector<double> numbers;   // place, look, walk, screen, mouse, finger; goto distance
    bool down = false, up = false; // mouse: the primary button pressed, then let go
    Ref ref;
    engine::TouchPhase phase = engine::TouchPhase::moved; // touch, finger
    Expectation expect;                                   // expect, until
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

} // namespace app
