/*
 * Steps a fresh scene three frames and expects its frame counter to read three.
 */
#include "support/SceneFixture.h"
using SmokeTest = testing_support::SceneFixture;
TEST_F(SmokeTest, Steps) { Frames(3); EXPECT_EQ(scene->time().frameCount, 3u); }
