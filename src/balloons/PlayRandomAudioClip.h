#pragma once
// Plays one of two clips on a source: the second one 9 times in 100, otherwise the first.
#include <memory>
#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;

class PlayRandomAudioClip : public Component {
public:
    // At least two clips.
    std::vector<std::shared_ptr<AudioClip>> clip;
    Ref<AudioSource> audioSource;

    // Draws 0..99: above 90 plays the second clip, otherwise the first, once.
    void PlaySound();

    static void Reflect(TypeBuilder<PlayRandomAudioClip>& t);
};
