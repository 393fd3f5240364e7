#pragma once
// A game on a store of its own, played by the bot: the fixture of the bot's decisions and
// reports. The bot is made after the game has started, with the persona the test chooses.
#include <memory>
#include <string>

#include "GameFixture.h"
#include "app/Json.h"
#include "app/bot/Bot.h"
#include "app/bot/PacingReport.h"
#include "app/bot/Persona.h"

struct BotFixture : GameFixture {
    std::unique_ptr<app::PacingReport> report;
    std::unique_ptr<app::Bot> bot;

    void TearDown() override {
        bot.reset();
        report.reset();
        GameFixture::TearDown();
    }

    // A persona of JSON text over the active player's settings.
    static app::Persona persona(const std::string& json) {
        app::Json parsed;
        std::string error;
        EXPECT_TRUE(app::Json::Parse(json, parsed, error)) << error;
        auto p = app::Persona::FromJson(parsed, error);
        EXPECT_TRUE(p) << error;
        return p ? *p : app::Persona{};
    }

    void play(const Presets& presets, const app::Persona& who) {
        start(presets);
        report = std::make_unique<app::PacingReport>(world());
        bot = std::make_unique<app::Bot>(*game, who, *report);
    }

    // Bot steps until the condition holds or the seconds of play have passed; whether it held.
    template <class Condition>
    bool stepUntil(Condition done, double seconds) {
        const double until = report->playTime() + seconds;
        while (report->playTime() < until)
            if (done())
                return true;
            else
                bot->Step();
        return done();
    }

    static std::int64_t balance(const char* key) {
        return std::stoll(engine::PlayerPrefs::GetString(key, "-1"));
    }
};
