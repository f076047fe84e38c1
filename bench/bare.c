/* The yardstick for the game's start-up and idle figures: the least an SDL2 + OpenGL 3.3 program
 * can do. `bare` opens one 540 x 960 window, clears it once, swaps and exits; it prints the moment
 * of its first swap on the monotonic clock as "mark first-frame SECONDS" (the game prints the same
 * with --report-start). `bare loop SECONDS` clears and swaps at 60 frames a second for that long. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Monotonic(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    double loopSeconds = 0.0;
    if (argc == 3 && strcmp(argv[1], "loop") == 0) loopSeconds = atof(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    int frames = 0;
    const double start = Monotonic();
    for (;;) {
        SDL_Event event;
        int quit = 0;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) quit = 1;
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (frames++ == 0) {
            printf("mark first-frame %.6f\n", Monotonic());
            fflush(stdout);
        }
        if (quit || Monotonic() - start >= loopSeconds) break;
        const double next = start + frames / 60.0;
        const double wait = next - Monotonic();
        if (wait > 0) SDL_Delay((Uint32)(wait * 1000.0));
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
