console.log("zwei");
