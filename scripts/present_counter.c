// Counts the frames a program shows, from outside it: preloaded into a program that shows its frames through SDL
// (SDL_RenderPresent, or SDL_GL_SwapWindow when it draws with OpenGL itself, SDL_GL_SwapBuffers under SDL 1.2), it keeps the count in the file that
// PRESENT_COUNTER_FILE names, rewritten at most every 50 ms. scripts/bench reads it to compare programs alike.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static unsigned long presents;
static double written;

static double Now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static void Write(int always) {
    const char* path = getenv("PRESENT_COUNTER_FILE");
    const double now = Now();
    if (!path || (!always && now - written < 0.05)) return;
    written = now;
    // Written beside the file and moved over it, so that a reader never finds it empty or half written (which read
    // as no frames, and a rate below zero).
    char temporary[4096];
    if (snprintf(temporary, sizeof temporary, "%s.new", path) >= (int)sizeof temporary) return;
    FILE* file = fopen(temporary, "w");
    if (!file) return;
    fprintf(file, "%lu\n", presents);
    fclose(file);
    rename(temporary, path);
}

static void Count(void) {
    ++presents;
    Write(0);
}

void SDL_RenderPresent(void* renderer) {
    static void (*next)(void*);
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    Count();
    next(renderer);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*next)(void*);
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    Count();
    next(window);
}

void SDL_GL_SwapBuffers(void) {
    static void (*next)(void);
    if (!next) next = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    Count();
    next();
}

__attribute__((destructor)) static void Flush(void) { Write(1); }
