#pragma once

#include <QtPlugin>

// What the screen that hosts the game asks of the game surface. The surface tells its host that
// it was hidden with its closeGame() signal.
class IGameScreen {
public:
    virtual ~IGameScreen() = default;
    // The game was opened: a new, timed board.
    virtual void continueGame() = 0;
    // The game was closed: it stops and resets.
    virtual void cleanAll() = 0;
    // The back key inside the game: closes an open list or panel; false when none was open.
    virtual bool closeInner() = 0;
};

// What the host asks of the rating prompt before it opens the game.
class IRatingPrompt {
public:
    virtual ~IRatingPrompt() = default;
    // Shows the prompt and answers true when it takes the turn; the host opens the game on false.
    virtual bool isCanOpen() = 0;
};

#define IGameScreen_iid "murrin.IGameScreen"
#define IRatingPrompt_iid "murrin.IRatingPrompt"
Q_DECLARE_INTERFACE(IGameScreen, IGameScreen_iid)
Q_DECLARE_INTERFACE(IRatingPrompt, IRatingPrompt_iid)
