#pragma once
// The one libjpeg error manager of the decoder and the encoder.
//
// libjpeg reports a fatal error by calling error_exit, which must not return. We jump back
// to the phase that called the library: each phase calls setjmp(errors.jump) itself, keeps
// only plain locals, and leaves everything with a destructor to its caller, so the jump
// never skips a destructor. Warnings (a file that ends early, a damaged segment) are no
// reason to write to stderr.
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>

struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    // The library's words for the error that ended the last phase.
    char message[JMSG_LENGTH_MAX] = {};

    // The manager to put in a compress or decompress struct's err field.
    jpeg_error_mgr* Manager() {
        jpeg_std_error(&pub);
        pub.error_exit = Leave;
        pub.output_message = Ignore;
        return &pub;
    }

private:
    [[noreturn]] static void Leave(j_common_ptr cinfo) {
        (*cinfo->err->format_message)(cinfo, reinterpret_cast<JpegErrors*>(cinfo->err)->message);
        std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
    }
    static void Ignore(j_common_ptr) {}
};
