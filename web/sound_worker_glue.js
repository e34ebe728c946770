// The sound worker's script around its module: makes every clip of the game in the
// module's order and posts each one's samples to the page as soon as it is made, then
// says it is done. The page's side is in index.html.
Module["onRuntimeInitialized"] = () => {
  const order = Module["UTF8ToString"](Module["_tf_clip_order"]()).split("\n").filter(Boolean);
  order.forEach((name, place) => {
    const at = Module["_tf_make_clip"](place) >> 2;
    const [count, sampleRate, channels, samples] = Module["HEAP32"].subarray(at, at + 4);
    const copy = Module["HEAPF32"].slice(samples >> 2, (samples >> 2) + count);
    postMessage({ name, sampleRate, channels, samples: copy }, [copy.buffer]);
  });
  postMessage({ done: true });
};
Module["onAbort"] = (what) => postMessage({ error: "the sound worker stopped: " + what });
