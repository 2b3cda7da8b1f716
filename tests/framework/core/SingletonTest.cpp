/*
 * Exercises two families of singleton: plain objects made on first access, and components that
 * live on game objects. The Velmora component kind builds its own host object on demand, while the
 * Game kind creates nothing when asked and registers the first component that is added. Both are
 * reached through static calls, so their state is shared by the whole process and must be brought
 * to a known point before a check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/core/Singleton.h"
#include "framework/core/TypeName.h"

namespace velmora_singleton_test {

struct Culling : Velmora::Singleton<Culling> {
  int value = 0;
};
struct LevelPool : Game::SingletonT<LevelPool> {
  int value = 0;
};
class AudioManager : public Velmora::ComponentSingleton<AudioManager> {};
class SceneManagerX : public Game::ComponentSingleton<SceneManagerX> {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
  }
  // The framework singleton's host object survives scene loads, so the world is also cleared
  // afterwards to keep it out of whatever test runs next.
  void TearDown() override { Engine::World::Reset(); }
};

TEST_F(SingletonTest, PlainSingletons) {
  Culling::Instance().value = 5;
  EXPECT_EQ(Culling::Instance().value, 5);
  EXPECT_EQ(&Culling::Instance(), &Culling::Instance());

  // Releasing first gives a known start whatever ran earlier, and the call must also cope with
  // there being no instance yet.
  LevelPool::Release();
  EXPECT_FALSE(LevelPool::IsExisted());
  LevelPool& first = LevelPool::Singleton();
  first.value = 9;
  EXPECT_TRUE(LevelPool::IsExisted());
  LevelPool::Release();
  EXPECT_FALSE(LevelPool::IsExisted());
  EXPECT_EQ(LevelPool::Singleton().value, 0);  // a fresh object
}

TEST_F(SingletonTest, ShortTypeNames) {
  EXPECT_EQ(Velmora::ShortTypeName<AudioManager>(), "AudioManager");
  // Only the outer qualifier is dropped; the template argument keeps its full namespace.
  EXPECT_EQ(Velmora::ShortTypeName<Velmora::Singleton<Culling>>(),
            "Singleton<velmora_singleton_test::Culling>");
}

TEST_F(SingletonTest, FrameworkComponentSingletonIsMadeOnDemandAndRemadeAfterDestroy) {
  EXPECT_FALSE(AudioManager::InstanceExisted());  // asking does not create
  EXPECT_EQ(Engine::World::LiveObjectCount(), 0);
  AudioManager* a = AudioManager::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->Name(), "AudioManager");
  EXPECT_TRUE(a->gameObject()->SurvivesSceneLoads());
  EXPECT_EQ(AudioManager::Instance(), a);

  Engine::Object::Destroy(a->gameObject());
  EXPECT_FALSE(AudioManager::InstanceExisted());  // already on its way out
  // The step lets the pending destruction finish, so the next Instance call has to build a new
  // object.
  Engine::World::Step(0.1f);
  AudioManager* b = AudioManager::Instance();
  ASSERT_NE(b, nullptr);
  // The new component may land at the old address, so comparing b with a would prove nothing;
  // being alive and having a host does.
  EXPECT_TRUE(b->IsAlive());
  EXPECT_NE(b->gameObject(), nullptr);
  EXPECT_EQ(Engine::GameObject::Find("AudioManager"), b->gameObject());

  // A stray second component of the type does not unseat the instance when it goes.
  auto* stray = Engine::GameObject::Create("Stray")->AddComponent<AudioManager>();
  Engine::Object::DestroyImmediate(stray);
  EXPECT_EQ(AudioManager::Instance(), b);

  b->OnApplicationQuit();  // quitting destroys the instance's object at once
  EXPECT_FALSE(AudioManager::InstanceExisted());
}

TEST_F(SingletonTest, GameComponentSingletonKeepsTheFirstAndNamesTheDuplicate) {
  EXPECT_EQ(SceneManagerX::Singleton(), nullptr);
  EXPECT_FALSE(SceneManagerX::IsExisted());
  auto* first = Engine::GameObject::Create("A")->AddComponent<SceneManagerX>();
  EXPECT_EQ(SceneManagerX::Singleton(), first);
  auto* dup = Engine::GameObject::Create("B")->AddComponent<SceneManagerX>();
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "has init twice!!!type name=SceneManagerX"), 1u);
  // The duplicate is reported but not registered, so lookups still give the first component.
  EXPECT_EQ(SceneManagerX::Singleton(), first);

  Engine::Object::DestroyImmediate(dup);  // an unregistered duplicate clears nothing
  EXPECT_EQ(SceneManagerX::Singleton(), first);
  // Losing the registered component empties the slot, which is what lets the one on C take over
  // below.
  Engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(SceneManagerX::IsExisted());
  EXPECT_EQ(SceneManagerX::Singleton(), nullptr);

  auto* next = Engine::GameObject::Create("C")->AddComponent<SceneManagerX>();
  EXPECT_EQ(SceneManagerX::Singleton(), next);
}

}  // namespace velmora_singleton_test
