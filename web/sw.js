// The page's service worker (web/pack.mjs puts `build` above: the file set's
// version and each file's hash). It keeps one whole file set per version, so
// the game starts and plays without a network, and a page never mixes the
// files of two builds: a new version is fetched complete (each file checked
// against its hash) before it takes over, and the old one is dropped then.
"use strict";
const cacheName = `hockey-${build.version}`;
const scope = new URL(self.registration.scope);

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await Promise.all(build.files.map(async ({ name, integrity }) => {
      // "no-cache": the server confirms what the browser already holds, or sends it anew.
      const response = await fetch(new Request(new URL(name, scope), { cache: "no-cache", integrity }));
      if (!response.ok)
        throw new Error(`${name}: the server answered ${response.status}`);
      await cache.put(new URL(name, scope), response);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("hockey-") && name !== cacheName)
        await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  // Every address of the page (?scene=NAME too) is the one page.
  const key = request.mode === "navigate" ? new URL("index.html", scope) : new URL(url.pathname, scope);
  event.respondWith((async () => {
    const kept = await (await caches.open(cacheName)).match(key);
    return kept || fetch(request);
  })());
});
