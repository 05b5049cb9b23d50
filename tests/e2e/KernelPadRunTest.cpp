/*
 * Creates a gamepad in the kernel and checks that the game, started without headless mode, picks
 * it up and lets it drive the car. The test builds the pad, sets its trigger, runs the game on a
 * virtual display and reads the log afterwards. The pad has to outlive the game's run, since its
 * destructor removes the device.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// A wired pad made by the kernel's uinput: the path a real pad takes, from
// the kernel through SDL's joystick layer and its mapping to the game.
class KernelPad {
public:
    // Event types, buttons and axis ranges have to be declared before UI_DEV_CREATE, which makes
    // the device appear with what it has by then. On failure the descriptor stays with the object,
    // and the destructor closes it.
    bool Open() {
        fd_ = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK);
        if (fd_ < 0) return false;
        ioctl(fd_, UI_SET_EVBIT, EV_KEY);
        for (int button : {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE,
                           BTN_THUMBL, BTN_THUMBR})
            ioctl(fd_, UI_SET_KEYBIT, button);
        ioctl(fd_, UI_SET_EVBIT, EV_ABS);
        for (int axis : {ABS_X, ABS_Y, ABS_RX, ABS_RY}) Axis(axis, -32768, 32767);
        for (int axis : {ABS_Z, ABS_RZ}) Axis(axis, 0, 255);
        uinput_setup setup{};
        setup.id = {BUS_USB, 0x045e, 0x028e, 0x0114};  // a wired pad of the most common kind
        std::snprintf(setup.name, sizeof setup.name, "Boostfield test pad");
        return ioctl(fd_, UI_DEV_SETUP, &setup) == 0 && ioctl(fd_, UI_DEV_CREATE) == 0;
    }
    // SYN_REPORT closes the packet; without it the axis event would not reach readers as a
    // finished update.
    void Set(int axis, int value) {
        Emit(EV_ABS, axis, value);
        Emit(EV_SYN, SYN_REPORT, 0);
    }
    ~KernelPad() {
        if (fd_ < 0) return;
        ioctl(fd_, UI_DEV_DESTROY);
        ::close(fd_);
    }

private:
    void Axis(int code, int min, int max) {
        ioctl(fd_, UI_SET_ABSBIT, code);
        uinput_abs_setup abs{};
        abs.code = static_cast<__u16>(code);
        abs.absinfo.minimum = min;
        abs.absinfo.maximum = max;
        ioctl(fd_, UI_ABS_SETUP, &abs);
    }
    void Emit(int type, int code, int value) {
        input_event e{};
        e.type = static_cast<__u16>(type);
        e.code = static_cast<__u16>(code);
        e.value = value;
        if (::write(fd_, &e, sizeof e) != static_cast<ssize_t>(sizeof e)) std::perror("uinput write");
    }
    int fd_ = -1;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The right trigger is already held when the game starts and opens the pad:
// the car drives off on it, and the log names the pad.
TEST(KernelPadRun, ATriggerHeldOnAKernelPadDrivesTheCar) {
    if (::access("/dev/uinput", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/uinput on this machine (a kernel without uinput, or no access): "
                        "the kernel pad run is skipped; the engine's tests cover the same handling with SDL's "
                        "virtual pad";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    KernelPad pad;
    ASSERT_TRUE(pad.Open()) << std::strerror(errno);
    // 255 is the top of the range given to ABS_RZ, a full press. The kernel keeps an axis's last
    // value, so a program that opens the pad later can still query it.
    pad.Set(ABS_RZ, 255);
    const fs::path root = fs::temp_directory_path() / ("bf-kernel-pad-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    // No --headless here, so the game needs a display; xvfb-run supplies a virtual one, and -a
    // picks a free server number.
    const std::string cmd = "xvfb-run -a " + std::string(BF_TEST_BINARY_DIR) +
                            "/app/boostfield --scene 2 --seconds 6 --data-dir " + (root / "data").string() + " --log " +
                            (root / "run.log").string() + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string log = Slurp(root / "run.log");
    // The log is already in memory, and removing the folder before the assertions cleans up even
    // when one of them ends the test.
    fs::remove_all(root);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;
    EXPECT_NE(log.find("Gamepad connected: "), std::string::npos) << log;
    const auto at = log.find("Car state at exit: ");
    ASSERT_NE(at, std::string::npos) << log;
    float x = 0, y = 0, z = 0;
    std::sscanf(log.c_str() + log.find("position", at) + std::strlen("position"), " (%f, %f, %f)", &x, &y, &z);
    // The bound is -125: a car still at z = -135 fails, one that reached -120 passes.
    EXPECT_GT(z, -135.0f + 10.0f) << log.substr(at, 200);
}
