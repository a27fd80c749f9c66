#pragma once

namespace QVCore::Utils
{

// How far a download has come, handed to progress callbacks once per frame.
struct ProgressResponse
{
    float progress = 0.0f;  // 0..1
    bool isDone = false;
};

}
