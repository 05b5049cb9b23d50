#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/services/GamesServices.h"

// Drives a games-services backend from a test as the frame loop would:
// each request is made, then pumped until its reply has come.
class GamesServicesDriver {
public:
    explicit GamesServicesDriver(eng::GamesServices& services) : services_(&services) {}

    void Await() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (services_->pendingRequests() > 0 && std::chrono::steady_clock::now() < until) {
            services_->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(services_->pendingRequests(), 0) << "no reply within 20 s";
    }
    eng::SignInStatus SignIn() {
        eng::SignInStatus got = eng::SignInStatus::InternalError;
        services_->Authenticate([&](eng::SignInStatus s) { got = s; });
        Await();
        return got;
    }
    eng::SavedGameMetadata Open(eng::SavedGameRequestStatus expected = eng::SavedGameRequestStatus::Success) {
        eng::SavedGameMetadata game;
        eng::SavedGameRequestStatus got = eng::SavedGameRequestStatus::InternalError;
        services_->OpenWithAutomaticConflictResolution("MyGameSave", [&](auto s, const eng::SavedGameMetadata& m) {
            got = s;
            game = m;
        });
        Await();
        EXPECT_EQ(eng::StatusName(got), eng::StatusName(expected));
        return game;
    }
    std::string Read(const eng::SavedGameMetadata& game) {
        std::string text = "<no reply>";
        services_->ReadBinaryData(game, [&](auto s, const std::vector<std::uint8_t>& b) {
            text = s == eng::SavedGameRequestStatus::Success ? std::string(b.begin(), b.end()) : "<failed>";
        });
        Await();
        return text;
    }
    eng::SavedGameRequestStatus Commit(const eng::SavedGameMetadata& game, const std::string& text,
                                       eng::SavedGameMetadataUpdate update = {}) {
        eng::SavedGameRequestStatus got = eng::SavedGameRequestStatus::InternalError;
        services_->CommitUpdate(game, update, {text.begin(), text.end()},
                                [&](auto s, const eng::SavedGameMetadata&) { got = s; });
        Await();
        return got;
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    eng::GamesServices* services_;
};
