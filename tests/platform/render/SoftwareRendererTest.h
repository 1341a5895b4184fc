#pragma once
// A fixture for tests that draw with SDL's software renderer into a surface of their own and read
// the pixels back.
#include <gtest/gtest.h>

#include <SDL.h>

class SoftwareRendererTest : public ::testing::Test {
protected:
    SoftwareRendererTest(int width, int height) : _width(width), _height(height) {}

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    int _width;
    int _height;
};
