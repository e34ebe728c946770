// Serves the web build's folder as static files: over HTTP on 127.0.0.1, or over HTTPS
// with the given certificate on another address (browsers allow motion, wake lock and
// service workers only on localhost or HTTPS).
//   node tools/web_serve.mjs ROOT [--host ADDR --cert FILE --key FILE] [--port N]
// It prints the address it serves on; port 0 takes any free port.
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

// Each file compressed once per version of it: the game's files shrink to about a third.
const compressed = new Map();
function gzipped(file, stats) {
  const kept = compressed.get(file);
  if (kept && kept.mtimeMs === stats.mtimeMs && kept.size === stats.size) {
    return kept.body;
  }
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  compressed.set(file, { mtimeMs: stats.mtimeMs, size: stats.size, body });
  return body;
}

function answer(request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, "http://x").pathname);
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
    const headers = {
      "Content-Type": types[path.extname(real)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "Vary": "Accept-Encoding",
    };
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    let body = null;
    if (gzip) {
      try {
        body = gzipped(real, stats);
      } catch {
        response.writeHead(500).end();
        return;
      }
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
