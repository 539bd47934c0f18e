#pragma once
// How opening a comic went: one state, and when it failed one reason, in the user's terms and in
// a developer's. The reader's page store holds it for the comic it opened last; the owner reads
// it after an open.
#include "archive/ComicProblem.h"
#include "platform/Result.h"

struct ComicLoading {
    enum class State {
        NoComic,      // nothing opened yet, or the comic was closed
        Loaded,       // its pages are listed and the first spread can show
        LoadingFailed // the file gives no pages: `problem` and `failure` say why
    };
    State state = State::NoComic;
    // Only for LoadingFailed: the line the user reads under "File Error!" (ComicProblemText),
    // and the archive library's reason, for standard error.
    ComicProblem problem = ComicProblem::NoPictures;
    Failure failure;

    bool Failed() const { return state == State::LoadingFailed; }
};
