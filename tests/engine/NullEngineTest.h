// NullEngineTest: a test fixture with an engine on the null renderer and an asset folder of
// its own, where tests write the small pictures and files they need.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid, so parallel test processes get their own folders

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/gfx/null/NullRenderer.h"
#include "engine/host/TableHostBridge.h"
#include "engine/image/Image.h"

class NullEngineTest : public ::testing::Test {
protected:
    // `folder` names the asset folder; it gets the process id so parallel runs do not share it.
    explicit NullEngineTest(std::string folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / (folder_ + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine_ = std::make_unique<engine::Engine>(renderer_, audio_, bridge_);
        engine_->files().addAssetRoot(dir_.string());
        engine_->director().setView(std::make_unique<engine::View>("test", engine::Size{768, 1024}));
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // A w x h picture of one grey; returns its PNG bytes.
    std::vector<std::uint8_t> writePicture(const std::string& name, int w, int h, std::uint8_t value = 200) {
        engine::Image image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4), value)};
        engine::EncodeResult png = engine::encodePng(image, engine::PngChannels::Rgba);
        writeFile(name, std::string(png.bytes.begin(), png.bytes.end()));
        return png.bytes;
    }

    // The plist of an atlas page with one 8 x 8 frame at its corner, on a 32 x 40 texture.
    static std::string oneFrameAtlas(const std::string& frameName, const std::string& page) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict><key>" +
               frameName +
               "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
               "<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict></dict><key>metadata</key>"
               "<dict><key>format</key><integer>2</integer><key>size</key><string>{32,40}</string>"
               "<key>textureFileName</key><string>" +
               page + "</string></dict></dict></plist>";
    }
    // Two 32 x 40 pages that share one texture side by side (page_b's place starts at x = 32):
    // page_a.png (grey 10) with the frame on_a.png, page_b.png (grey 20) with on_b.png.
    void writeTwoPagesSharingATexture() {
        writePicture("page_a.png", 32, 40, 10);
        writePicture("page_b.png", 32, 40, 20);
        writeFile("a.plist", oneFrameAtlas("on_a.png", "page_a.png"));
        writeFile("b.plist", oneFrameAtlas("on_b.png", "page_b.png"));
        writeFile("atlases.txt", "a.plist\n+ b.plist\n");
    }

    std::string folder_;
    std::filesystem::path dir_;
    engine::NullRenderer renderer_;
    engine::NullAudioDevice audio_;
    engine::TableHostBridge bridge_{"test/Host"};
    std::unique_ptr<engine::Engine> engine_;
};
