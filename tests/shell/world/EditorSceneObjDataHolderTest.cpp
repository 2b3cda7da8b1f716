/*
 * Checks a component that keeps typed properties under string keys and reads, writes, parses and
 * saves them as XML. The fixture declares five properties of different types, and the tests change
 * them through typed values, text or XML nodes. Misuse such as a wrong type is observed as error
 * lines counted in the engine's console, while malformed numbers are observed as exceptions. A
 * dirty flag links the writes to the change callback, which runs when Updata is called.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "shell/world/EditorSceneObjDataHolder.h"

namespace Game {
namespace {

using Engine::Console;
using Engine::LogType;

class EditorSceneObjDataHolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // World and console are shared by the tests in this process; without this, leftover log lines
    // would spoil the exact counts.
    Engine::World::Reset();
    Console::Clear();
    holder_ = Engine::GameObject::Create("Npc")->AddComponent<EditorSceneObjDataHolder>();
    holder_->AddProperty<int>("id", "Id", 7);
    holder_->AddProperty<std::string>("name", "Name", "guard");
    holder_->AddProperty<bool>("hostile", "Hostile", false, GuiType::EditDisable);
    holder_->AddProperty<SceneEditorObj>("kind", "Kind", SceneEditorObj::Npc);
    // The one type here that cannot be set from text, used below for that error path.
    holder_->AddProperty<float>("speed", "Speed", 1.5f);
  }
  void TearDown() override { Engine::World::Reset(); }

  // Not owned: the component belongs to its game object, so the pointer dangles once that object
  // is destroyed or the world is reset.
  EditorSceneObjDataHolder* holder_ = nullptr;
};

TEST_F(EditorSceneObjDataHolderTest, DeclaresEachKeyOnce) {
  holder_->AddProperty<int>("id", "Other", 99);
  EXPECT_EQ(Console::Count(LogType::Error, "Add same property in EditorSceneObjDataHolder!!!key=id"), 1u);
  // The second declaration is refused as a whole: neither its value 99 nor its display name
  // "Other" replaces the first.
  EXPECT_EQ(holder_->GetInt("id"), 7);
  EXPECT_EQ(holder_->GetDisplayName("id"), "Id");
  const auto* hostile = holder_->getData("hostile");
  ASSERT_NE(hostile, nullptr);
  EXPECT_EQ(hostile->guiShowType, GuiType::EditDisable);
  // Declared without a fourth argument, so it gets the default EditAble.
  EXPECT_EQ(holder_->getData("id")->guiShowType, GuiType::EditAble);
  EXPECT_EQ(holder_->Properties().size(), 5u);
}

TEST_F(EditorSceneObjDataHolderTest, ReadsLogTheMissingKeyOrTheWrongType) {
  EXPECT_EQ(holder_->getData("door"), nullptr);
  EXPECT_EQ(holder_->GetDisplayName("door"), std::nullopt);
  // Two lines, one from getData and one from GetDisplayName: each logs the missing key itself.
  EXPECT_EQ(Console::Count(LogType::Error,
                           "EditorSceneObjDataHolder::getData error,data not exist with key!key=door"),
            2u);

  // A missing key gives the type's default silently.
  Console::Clear();
  EXPECT_EQ(holder_->GetInt("door"), 0);
  EXPECT_EQ(holder_->GetString("door"), "");
  EXPECT_FALSE(holder_->GetBoolean("door"));
  EXPECT_TRUE(Console::Lines().empty());

  // The wrong type gives the default after an error naming the declared type.
  EXPECT_EQ(holder_->GetString("id"), "");
  // Types must match exactly: a bool is not read as an int, nor an enum as a bool.
  EXPECT_EQ(holder_->GetInt("hostile"), 0);
  EXPECT_FALSE(holder_->GetBoolean("kind"));
  EXPECT_EQ(Console::Count(LogType::Error,
                           "EditorSceneObjDataHolder::GetData<> error!type not fill!key=id,data type=int"),
            1u);
  EXPECT_EQ(
      Console::Count(LogType::Error,
                     "EditorSceneObjDataHolder::GetData<> error!type not fill!key=hostile,data type=bool"),
      1u);
  EXPECT_EQ(Console::Count(
                LogType::Error,
                "EditorSceneObjDataHolder::GetData<> error!type not fill!key=kind,data type=SceneEditorObj"),
            1u);
  EXPECT_EQ(holder_->GetData<SceneEditorObj>("kind"), SceneEditorObj::Npc);
}

TEST_F(EditorSceneObjDataHolderTest, SetDataChecksTheTypeAndTheObject) {
  // Declaring properties already marks the holder dirty, and the mark waits until a callback
  // exists to hear of it.
  holder_->Updata();  // no callback: the flag from the declarations stays
  EXPECT_TRUE(holder_->IsDirty());
  int changes = 0;
  holder_->Init(
      SceneEditorObj::Monster, [&] { ++changes; }, nullptr, nullptr, nullptr);
  EXPECT_EQ(holder_->Type(), SceneEditorObj::Monster);
  holder_->Updata();
  // The one change reported here is the mark left by the declarations; nothing has been written
  // since.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(holder_->IsDirty());

  holder_->SetData("id", std::string("eight"));
  EXPECT_EQ(Console::Count(
                LogType::Error,
                "EditorSceneObjDataHolder::SetData error!type not fixed!data type=int,value type=string"),
            1u);
  holder_->SetData("id", EditorValue());
  // Count matches part of a line, so the end of the message is enough. An empty value is reported
  // as type null.
  EXPECT_EQ(Console::Count(LogType::Error, "data type=int,value type=null"), 1u);
  EXPECT_EQ(holder_->GetInt("id"), 7);
  holder_->SetData("door", 3);  // missing: nothing
  // The very value stored is no change.
  holder_->SetData("id", holder_->getData("id")->data);
  // The flag was last cleared by Updata above, so this also shows that the refused writes and the
  // missing key left it alone.
  EXPECT_FALSE(holder_->IsDirty());

  holder_->SetData("id", 8);
  EXPECT_EQ(holder_->GetInt("id"), 8);
  EXPECT_TRUE(holder_->IsDirty());
  holder_->Updata();
  holder_->Updata();
  // The first Updata reports the write and clears the flag, so the second stays silent: 1 + 1 = 2,
  // not 3.
  EXPECT_EQ(changes, 2);
}

TEST_F(EditorSceneObjDataHolderTest, SetDataByStringParsesTheWholeText) {
  struct Case {
    const char* key;
    const char* text;
    std::string xml;  // what dataToXmlString gives afterwards
  };
  // Numbers may have blanks around them and a plus sign, while strings keep their blanks. A bool
  // takes any whole number, so "2" becomes true and is written as "1". The rows run in order on
  // one holder, and checks below rely on the last value of a key, such as 5 for id.
  const Case cases[] = {
      {"id", "12", "12"},         {"id", " -40\n", "-40"}, {"id", "+5", "5"},
      {"name", " a b ", " a b "}, {"name", "", ""},        {"hostile", "2", "1"},
      {"hostile", "0", "0"},      {"kind", "2", "2"},      {"kind", "7", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    holder_->setDataByString(c.text, c.key);
    EXPECT_EQ(holder_->dataToXmlString(c.key), c.xml);
  }
  // The number is cast to the enum as it is, so 7 reads back as 7.
  EXPECT_EQ(holder_->GetData<SceneEditorObj>("kind"), static_cast<SceneEditorObj>(7));
  holder_->setDataByString("2", "kind");
  EXPECT_EQ(holder_->GetData<SceneEditorObj>("kind"), SceneEditorObj::Npc);
  holder_->setDataByString("2", "hostile");
  EXPECT_TRUE(holder_->GetBoolean("hostile"));

  // Not a whole number: an error to the caller, the value kept.
  for (const char* bad : {"12abc", "", "  ", "1.5", "0x10", "--1", "abc"}) {
    // A parser that stops at the first odd character would accept 12 from "12abc", 1 from "1.5"
    // and 0 from "0x10". The whole text has to be a number, for a bool as well as for an int.
    SCOPED_TRACE(bad);
    EXPECT_THROW(holder_->setDataByString(bad, "id"), std::invalid_argument);
    EXPECT_THROW(holder_->setDataByString(bad, "hostile"), std::invalid_argument);
  }
  // One more than the largest 32-bit int, 2147483647: well formed but too large, hence a different
  // exception type.
  EXPECT_THROW(holder_->setDataByString("2147483648", "id"), std::out_of_range);
  // Left by the "+5" row; none of the failed parses touched it.
  EXPECT_EQ(holder_->GetInt("id"), 5);
  // The loop above already proves that this text throws; this part checks that the message names
  // the text and the key.
  try {
    holder_->setDataByString("12abc", "id");
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "EditorSceneObjDataHolder::setDataByString: '12abc' for key=id is not an integer");
  }

  // A type without a text form keeps its value.
  holder_->setDataByString("3", "speed");
  EXPECT_EQ(Console::Count(LogType::Error,
                           "EditorSceneObjDataHolder::setDataByString error!type not exsit!!type=float"),
            1u);
  EXPECT_EQ(holder_->GetData<float>("speed"), 1.5f);
  // Writing a float as text works even though reading one does not.
  EXPECT_EQ(holder_->dataToXmlString("speed"), "1.5");
  EXPECT_EQ(holder_->dataToXmlString("door"), std::nullopt);
  holder_->setDataByString("3", "door");  // missing: nothing
}

TEST_F(EditorSceneObjDataHolderTest, XmlRoundTrip) {
  holder_->SetData("id", 42);
  // Holds characters that XML must escape, so the round trip also tests the escaping.
  holder_->SetData("name", std::string("gate <north> & \"east\""));
  holder_->SetData("hostile", true);
  holder_->SetData("kind", SceneEditorObj::Monster);

  pugi::xml_document doc;
  pugi::xml_node obj = doc.append_child("Obj");
  holder_->WriteProperty("id", obj);
  // The third argument replaces the key as the element name; the reader must pass the same name.
  holder_->WriteProperty("name", obj, "Title");
  holder_->WriteProperty("hostile", obj);
  holder_->WriteProperty("kind", obj);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  // Raw format adds no indentation, so the output can be compared as one string. The bool is
  // written as 1 and the enum as its number, 8 for Monster.
  EXPECT_EQ(out.str(),
            "<?xml version=\"1.0\"?><Obj><id>42</id><Title>gate &lt;north&gt; &amp; \"east\"</Title>"
            "<hostile>1</hostile><kind>8</kind></Obj>");

  // The starting values differ from the saved ones, so each match below must come from the XML.
  auto* other = Engine::GameObject::Create("Copy")->AddComponent<EditorSceneObjDataHolder>();
  other->AddProperty<int>("id", "Id", 0);
  other->AddProperty<std::string>("name", "Name", "");
  other->AddProperty<bool>("hostile", "Hostile", false);
  other->AddProperty<SceneEditorObj>("kind", "Kind", SceneEditorObj::Scene);
  pugi::xml_document read;
  ASSERT_TRUE(read.load_string(out.str().c_str()));
  // Indented text reads the same; a missing element keeps the value.
  read.child("Obj").child("id").text().set("\n   42\n ");
  const pugi::xml_node in = read.child("Obj");
  other->ReadProperty("id", in);
  other->ReadProperty("name", in, "Title");
  other->ReadProperty("hostile", in);
  other->ReadProperty("kind", in);
  // Runs after the name was read, so a missing element that blanked the value would be noticed
  // below.
  other->ReadProperty("name", in, "Missing");
  EXPECT_EQ(other->GetInt("id"), 42);
  EXPECT_EQ(other->GetString("name"), "gate <north> & \"east\"");
  EXPECT_TRUE(other->GetBoolean("hostile"));
  EXPECT_EQ(other->GetData<SceneEditorObj>("kind"), SceneEditorObj::Monster);

  // A bad number in the file reaches the reader as the parse error.
  read.child("Obj").child("id").text().set("4x");
  EXPECT_THROW(other->ReadProperty("id", in), std::invalid_argument);
  // The exception comes before anything is stored, so the value read earlier stays.
  EXPECT_EQ(other->GetInt("id"), 42);
}

TEST_F(EditorSceneObjDataHolderTest, InspectorAndDestroyCallbacks) {
  std::vector<std::string> calls;
  // The callbacks after the type are, in order: change, inspector drawing, enable and destroy.
  // Change is null, as nothing here calls Updata.
  holder_->Init(
      SceneEditorObj::Door, nullptr, [&] { calls.push_back("gui"); }, [&] { calls.push_back("enable"); },
      [&] { calls.push_back("destroy"); });
  holder_->OnGUIEnable();
  holder_->OnInspectorGUI();
  // Destroys the holder too, so holder_ must not be used after this. Doing it here rather than
  // leaving it to TearDown lets the destroy callback run while the local list it writes to still
  // exists.
  Engine::Object::DestroyImmediate(holder_->gameObject());
  EXPECT_EQ(calls, (std::vector<std::string>{"enable", "gui", "destroy"}));
}

}  // namespace
}  // namespace Game
