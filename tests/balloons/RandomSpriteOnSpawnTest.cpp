/*
 * Checks that a pooled object picks a picture from its list at each spawn and gives it to the
 * particle system if it has one, otherwise to the sprite renderer. The tests call the pool
 * object's spawn and despawn directly, without a pool, and tally the names of the pictures shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "balloons/RandomSpriteOnSpawn.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "playfield/pool/PoolObject.h"
#include "support/SimulationFixture.h"

namespace {
class RandomSpriteOnSpawnTest : public SimulationTest {
protected:
    // A pooled object with `renderers` and a list of three words, idle after its creation.
    SceneObject& Pooled(const std::string& renderers) {
        std::vector<SceneObject*> roots = AddObjects(R"(<scene><object name="Word">
            <component type="PoolObject"/>)" + renderers +
                                                     R"(
            <component type="RandomSpriteOnSpawn">
              <sprites><item>sprites/word-pop.svg</item><item>sprites/word-bam.svg</item>
                       <item>sprites/word-wow.svg</item></sprites>
            </component>
          </object></scene>)");
        // EXPECT does not leave the function, so at() guards the next line: with no roots it
        // throws and the test fails there, where an unchecked index would read past the end.
        EXPECT_FALSE(roots.empty()) << LastLoadError();
        return *roots.at(0);
    }
    // The names of the pictures shown over `spawns` spawns.
    static std::multiset<std::string> Shown(SceneObject& word, int spawns,
                                            const std::shared_ptr<Sprite>& (*picture)(SceneObject&)) {
        // A multiset keeps repeats, so count() tells how often a picture came up. A spawn without
        // a picture is entered under the empty name.
        std::multiset<std::string> names;
        auto* pool = word.GetComponent<PoolObject>();
        for (int i = 0; i < spawns; ++i) {
            // The picture is read between spawn and despawn, while the object is in use.
            pool->OnSpawn();
            names.insert(picture(word) ? picture(word)->Name() : "");
            pool->OnDespawn();
        }
        return names;
    }
    static const std::shared_ptr<Sprite>& ParticlePicture(SceneObject& o) {
        return o.GetComponent<ParticleSystem>()->sprite;
    }
    static const std::shared_ptr<Sprite>& RendererPicture(SceneObject& o) {
        return o.GetComponent<SpriteRenderer>()->sprite;
    }
};

// Each of the three pictures is expected about 30 times in 90 spawns, with a standard deviation of
// about 4.5. The bound of more than 15 lies over three deviations below that, so chance alone will
// rarely fail the test.
TEST_F(RandomSpriteOnSpawnTest, EverySpawnShowsOneOfTheListedPicturesOnTheParticlesOrElseTheSprite) {
    struct Case {
        const char* renderers;
        const std::shared_ptr<Sprite>& (*picture)(SceneObject&);
    };
    for (Case c :
         {Case{R"(<component type="ParticleSystem"/><component type="SpriteRenderer"/>)", &ParticlePicture},
          Case{R"(<component type="SpriteRenderer"/>)", &RendererPicture}}) {
        SCOPED_TRACE(c.renderers);
        SceneObject& word = Pooled(c.renderers);
        std::multiset<std::string> shown = Shown(word, 90, c.picture);
        for (const char* name : {"sprites/word-pop.svg", "sprites/word-bam.svg", "sprites/word-wow.svg"}) {
            EXPECT_GT(shown.count(name), 15u) << name << " about a third of the time";
        }
        EXPECT_EQ(shown.size(), 90u);
        EXPECT_EQ(shown.count(""), 0u);
        // True in the first case alone, where the object has both components: the sprite renderer
        // must stay empty after all the spawns.
        if (word.GetComponent<ParticleSystem>()) {
            EXPECT_EQ(word.GetComponent<SpriteRenderer>()->sprite, nullptr)
                << "the particles take the picture";
        }
    }
}

// The renderer starts with a picture from its template. Spawning with nothing to choose from must
// neither clear nor replace it.
TEST_F(RandomSpriteOnSpawnTest, AnEmptyListLeavesThePictureAlone) {
    std::vector<SceneObject*> roots = AddObjects(R"(<scene><object name="Plain">
        <component type="PoolObject"/>
        <component type="SpriteRenderer" sprite="sprites/word-pop.svg"/>
        <component type="RandomSpriteOnSpawn"/>
      </object></scene>)");
    ASSERT_FALSE(roots.empty()) << LastLoadError();
    roots[0]->GetComponent<PoolObject>()->OnSpawn();
    // Stops the test on a null sprite, since the next line reads its name.
    ASSERT_NE(roots[0]->GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_EQ(roots[0]->GetComponent<SpriteRenderer>()->sprite->Name(), "sprites/word-pop.svg");
}
} // namespace
