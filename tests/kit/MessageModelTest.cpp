// A message keeps its fields in two ways: bytes of its own for fields it built, and one shared
// block for fields it read from a record or copied, taken into storage of their own when they
// change. Removed fields stay in place until they are many. Random edits of messages that came
// by their fields each way are checked against a plain model: what is found, the order GetInfo
// gives, the flattened size, and that names and texts handed out earlier stay put.
#include <Message.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct ModelField {
    std::string name;
    type_code type;
    std::vector<std::string> values;  // strings, or int32 values as text
};

// Names shared between the model and the message, so that many edits hit the same fields.
std::string NameFor(int key) {
    return key % 2 == 0 ? "k" + std::to_string(key) : "a longer field name " + std::to_string(key);
}

class MessageModel {
public:
    explicit MessageModel(uint32 seed) : fRandom(seed) {}

    void Step(BMessage& message) {
        const std::string name = NameFor(Pick(60));
        ModelField* field = Find(name);
        switch (Pick(6)) {
            case 0:
            case 1:
                Add(message, name, field);
                break;
            case 2:
                if (field != nullptr)
                    Replace(message, *field);
                break;
            case 3:
                EXPECT_EQ(
                    message.RemoveName(name.c_str()), field != nullptr ? B_OK : B_NAME_NOT_FOUND);
                if (field != nullptr)
                    Erase(name);
                break;
            case 4:
                if (field != nullptr)
                    RemoveValue(message, *field);
                break;
            default:
                Remember(message);
        }
    }

    // Names and texts held so far point into a message that the test no longer edits.
    void ForgetHeld() { fHeld.clear(); }

    void Check(const BMessage& message) const {
        ASSERT_EQ(message.CountNames(B_ANY_TYPE), static_cast<int32>(fFields.size()));
        ssize_t flatSize = 20;
        for (size_t i = 0; i < fFields.size(); i++) {
            const ModelField& field = fFields[i];
            char* name = nullptr;
            type_code type = 0;
            int32 count = 0;
            ASSERT_EQ(message.GetInfo(B_ANY_TYPE, i, &name, &type, &count), B_OK);
            ASSERT_EQ(name, field.name);
            ASSERT_EQ(count, static_cast<int32>(field.values.size()));
            for (int32 j = 0; j < count; j++)
                ASSERT_EQ(ValueOf(message, field, j), field.values[j]) << field.name << " " << j;
            flatSize += 12 + field.name.size();
            for (const std::string& value : field.values)
                flatSize += 4 + (field.type == B_STRING_TYPE ? value.size() : 4);
        }
        EXPECT_EQ(message.FlattenedSize(), flatSize);
        for (const Remembered& held : fHeld)
            EXPECT_EQ(std::string(held.pointer), held.text);
    }

private:
    // A name or a text handed out by the message, with what it said then.
    struct Remembered {
        std::string field;
        const char* pointer;
        std::string text;
        bool isName;
    };

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(fRandom); }

    ModelField* Find(const std::string& name) {
        auto found = std::find_if(fFields.begin(), fFields.end(),
            [&](const ModelField& field) { return field.name == name; });
        return found == fFields.end() ? nullptr : &*found;
    }

    // Even keys hold integers, odd keys strings, so a name keeps its type.
    static type_code TypeFor(const std::string& name) {
        return name[0] == 'k' ? B_INT32_TYPE : B_STRING_TYPE;
    }

    std::string NewValue(type_code type) {
        const int number = Pick(100000);
        if (type == B_INT32_TYPE)
            return std::to_string(number);
        return std::string(Pick(3) * 11, 'x') + std::to_string(number);
    }

    static std::string ValueOf(const BMessage& message, const ModelField& field, int32 index) {
        if (field.type == B_INT32_TYPE) {
            int32 value = 0;
            EXPECT_EQ(message.FindInt32(field.name.c_str(), index, &value), B_OK);
            return std::to_string(value);
        }
        const char* text = "";
        EXPECT_EQ(message.FindString(field.name.c_str(), index, &text), B_OK);
        return text;
    }

    static status_t Put(BMessage& message, const std::string& name, type_code type,
        const std::string& value, int32 index) {
        if (type == B_INT32_TYPE) {
            return index < 0 ? message.AddInt32(name.c_str(), std::stoi(value))
                             : message.ReplaceInt32(name.c_str(), index, std::stoi(value));
        }
        return index < 0 ? message.AddString(name.c_str(), value.c_str())
                         : message.ReplaceString(name.c_str(), index, value.c_str());
    }

    void Add(BMessage& message, const std::string& name, ModelField* field) {
        const type_code type = TypeFor(name);
        const std::string value = NewValue(type);
        ASSERT_EQ(Put(message, name, type, value, -1), B_OK);
        if (field == nullptr)
            field = &fFields.emplace_back(ModelField{name, type, {}});
        Forget(name, false);
        field->values.push_back(value);
    }

    void Replace(BMessage& message, ModelField& field) {
        const int32 index = Pick(field.values.size());
        const std::string value = NewValue(field.type);
        ASSERT_EQ(Put(message, field.name, field.type, value, index), B_OK);
        Forget(field.name, false);
        field.values[index] = value;
    }

    void RemoveValue(BMessage& message, ModelField& field) {
        const int32 index = Pick(field.values.size());
        ASSERT_EQ(message.RemoveData(field.name.c_str(), index), B_OK);
        field.values.erase(field.values.begin() + index);
        if (field.values.empty())
            Erase(field.name);
        else
            Forget(field.name, false);
    }

    void Erase(const std::string& name) {
        Forget(name, true);
        fFields.erase(std::find_if(fFields.begin(), fFields.end(),
            [&](const ModelField& field) { return field.name == name; }));
    }

    // A name stays valid until its field goes, a text until its field changes.
    void Forget(const std::string& name, bool fieldGone) {
        std::erase_if(fHeld, [&](const Remembered& held) {
            return held.field == name && (fieldGone || !held.isName);
        });
    }

    void Remember(const BMessage& message) {
        if (fFields.empty())
            return;
        const ModelField& field = fFields[Pick(fFields.size())];
        char* name = nullptr;
        type_code type;
        for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++) {
            if (name == field.name)
                break;
        }
        fHeld.push_back(Remembered{field.name, name, field.name, true});
        if (field.type == B_STRING_TYPE) {
            const char* text = nullptr;
            message.FindString(field.name.c_str(), &text);
            fHeld.push_back(Remembered{field.name, text, field.values[0], false});
        }
    }

    std::mt19937 fRandom;
    std::vector<ModelField> fFields;
    std::vector<Remembered> fHeld;
};

// How the message under test came by its fields before the random edits.
enum class Origin { kBuilt, kCopied, kReadBack };

class MessageModelTest : public testing::TestWithParam<std::tuple<Origin, uint32>> {};

BMessage Prepared(MessageModel& model, Origin origin) {
    BMessage built('modl');
    for (int i = 0; i < 200; i++)
        model.Step(built);
    if (origin == Origin::kBuilt)
        return built;
    if (origin == Origin::kCopied)
        return BMessage(built);
    std::string flat(built.FlattenedSize(), '\0');
    EXPECT_EQ(built.Flatten(flat.data(), flat.size()), B_OK);
    BMessage read;
    EXPECT_EQ(read.Unflatten(flat.data(), flat.size()), B_OK);
    return read;
}

TEST_P(MessageModelTest, RandomEditsAgreeWithTheModel) {
    const auto [origin, seed] = GetParam();
    MessageModel model(seed);
    BMessage message = Prepared(model, origin);
    model.ForgetHeld();
    for (int step = 0; step < 2000; step++) {
        model.Step(message);
        if (step % 50 == 0) {
            SCOPED_TRACE("after step " + std::to_string(step));
            ASSERT_NO_FATAL_FAILURE(model.Check(message));
        }
    }
    ASSERT_NO_FATAL_FAILURE(model.Check(message));
    // A copy of the result says the same.
    ASSERT_NO_FATAL_FAILURE(model.Check(BMessage(message)));
}

std::string OriginName(const testing::TestParamInfo<std::tuple<Origin, uint32>>& info) {
    static const char* names[] = {"Built", "Copied", "ReadBack"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) + "Seed" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Origins, MessageModelTest,
    testing::Combine(testing::Values(Origin::kBuilt, Origin::kCopied, Origin::kReadBack),
        testing::Values(1u, 2u, 3u)),
    OriginName);

}  // namespace
