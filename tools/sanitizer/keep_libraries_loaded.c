/* Preloaded into the test programs of the sanitizer build: libraries opened
 * at run time (Qt's platform and image plugins, Mesa's driver) stay loaded
 * until the process ends, so that the leak check can still name the frames
 * of what they allocated instead of stopping at an unknown module. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
