// Serves the web build's folder as static files: over HTTP on 127.0.0.1, or over HTTPS
// with the given certificate on another address (browsers allow motion, wake lock and
// service workers only on localhost or HTTPS).
//   node tools/web_serve.mjs ROOT [--host ADDR --cert FILE --key FILE] [--port N]
// It prints the address it serves on; port 0 takes any free port.
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import https from "node:https";
import path from "node:path";
import zlib from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

function parse(argv) {
  const options = { root: null, host: "127.0.0.1", port: 8080, cert: null, key: null };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) {
        throw new Error(name + " needs a value");
      }
      return argv[++i];
    };
    if (name === "--host") options.host = value();
    else if (name === "--port") options.port = Number(value());
    else if (name === "--cert") options.cert = value();
    else if (name === "--key") options.key = value();
    else if (!name.startsWith("--") && options.root === null) options.root = name;
    else throw new Error("unknown argument " + name);
  }
  if (options.root === null) throw new Error("no folder to serve");
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
    throw new Error("the port must be a number from 0 (any free one) to 65535");
  }
  return options;
}

let options;
try {
  options = parse(process.argv.slice(2));
} catch (error) {
  console.error("web_serve: " + error.message);
  process.exit(2);
}
const root = fs.realpathSync(options.root);

// Each file read once per version of it: its digest (the build names the game's files by
// the same one, web/stamp_site.cmake) and its compressed body (the game's files
// shrink to about a third).
const versions = new Map();
function version(file, stats) {
  const kept = versions.get(file);
  if (kept && kept.mtimeMs === stats.mtimeMs && kept.size === stats.size) {
    return kept;
  }
  const content = fs.readFileSync(file);
  const made = {
    mtimeMs: stats.mtimeMs,
    size: stats.size,
    digest: crypto.createHash("sha256").update(content).digest("hex").slice(0, 16),
    gzipped: zlib.gzipSync(content, { level: 9 }),
  };
  versions.set(file, made);
  return made;
}

// A request the browser may answer from what it has: the same version by its tag, or
// nothing newer than the time it names.
function unchanged(request, tag, stats) {
  const tags = request.headers["if-none-match"];
  if (tags !== undefined) {
    return tags.split(",").some((t) => t.trim() === tag || t.trim() === "*");
  }
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(stats.mtimeMs / 1000) * 1000 <= since;
}

function answer(request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  let name;
  let versionAsked;
  try {
    const address = new URL(request.url, "http://x");
    name = decodeURIComponent(address.pathname);
    versionAsked = address.searchParams.get("v");
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (name.endsWith("/")) name += "index.html";
  // Only files inside the folder, however the path is spelled.
  const file = path.join(root, path.normalize(name));
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    response.writeHead(404).end("not found\n");
    return;
  }
  if (real !== root && !real.startsWith(root + path.sep)) {
    response.writeHead(404).end("not found\n");
    return;
  }
  fs.stat(real, (error, stats) => {
    if (error || !stats.isFile()) {
      response.writeHead(404).end("not found\n");
      return;
    }
    let kept;
    try {
      kept = version(real, stats);
    } catch {
      response.writeHead(500).end();
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    // An address naming this very content (the page asks for its game files by their
    // digest) never changes; any other is checked with the server on each use.
    const headers = {
      "Content-Type": types[path.extname(real)] || "application/octet-stream",
      "Cache-Control": versionAsked === kept.digest ? "public, max-age=31536000, immutable"
                                                    : "no-cache",
      "ETag": '"' + kept.digest + (gzip ? "-gz" : "") + '"',
      "Last-Modified": new Date(stats.mtimeMs).toUTCString(),
      "Vary": "Accept-Encoding",
    };
    if (unchanged(request, headers.ETag, stats)) {
      response.writeHead(304, headers).end();
      return;
    }
    const body = gzip ? kept.gzipped : null;
    if (gzip) {
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body ? body.length : stats.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
    } else if (body) {
      response.end(body);
    } else {
      fs.createReadStream(real).pipe(response);
    }
  });
}

const secure = options.cert !== null;
const server = secure
  ? https.createServer({ cert: fs.readFileSync(options.cert), key: fs.readFileSync(options.key) },
                       answer)
  : http.createServer(answer);
server.on("error", (error) => {
  console.error("web_serve: cannot serve on " + options.host + ":" + options.port + ": " +
                error.message);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const host = options.host.includes(":") ? "[" + options.host + "]" : options.host;
  console.log("serving " + root + " on " + (secure ? "https" : "http") + "://" + host + ":" +
              server.address().port + "/");
});
